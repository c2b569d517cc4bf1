/*
 * Queues a game-state request when the task is created, then polls the seat values each frame.
 * Every frame in which CommitSeatValues reports success adds a return-to-online-table command.
 */
#include "game/table/panels/resume_request_task.h"

#include "game/frame/game_frame.h"
#include "game/frame/scene_command.h"
#include "game/table/panels/byte_message.h"
#include "game/table/panels/seat_value_commit.h"

namespace app {

CResumeRequestTask::CResumeRequestTask() {
  CGameData& data = *GetContext()->GetGameData().Get();
  // This check keeps a second request from being queued behind a message that is already waiting.
  if (data.outgoing_messages.empty()) AppendByteMessage(kGameStateRequest, data.outgoing_messages, data.player_number);
}

void CResumeRequestTask::OnMove() {
  CGameData& data = *GetContext()->GetGameData().Get();
  if (CommitSeatValues(data)) data.scene_commands.push_back(SCENE_ONLINE_RETURN);
}

}  // namespace app
