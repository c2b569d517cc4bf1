#include "game/rules/table_copy.h"

#include "game/rules/seat_command.h"
#include "game/rules/wall.h"

namespace rules {

namespace {

// Copies every member of a listener part, then points it at its new table.
template <typename Part>
void CopyPart(Part& destination, const Part& source, CTable& table) {
  destination = source;
  destination.table = &table;
}

// The judge's state without its back pointers, which stay on the new table.
void CopyJudgeState(CCommandJudge& judge, const CCommandJudge& source) {
  judge.ti_md3 = source.ti_md3;
  judge.ti_at = source.ti_at;
  judge.ti_ad = source.ti_ad;
  judge.ti_ap = source.ti_ap;
  judge.ti_cm3 = source.ti_cm3;
  judge.ti_ct = source.ti_ct;
  judge.ti_cd = source.ti_cd;
  judge.ti_cp = source.ti_cp;
  judge.ti_lcs = source.ti_lcs;
  judge.ti_sum = source.ti_sum;
  judge.ti_m3s = source.ti_m3s;
  judge.ti_frn = source.ti_frn;
  judge.ti_tgc = source.ti_tgc;
  judge.ti_svc = source.ti_svc;
  judge.ti_svp = source.ti_svp;
  judge.ti_svm = source.ti_svm;
  judge.ti_nkf = source.ti_nkf;
  judge.ti_crn = source.ti_crn;
  judge.ti_ark = source.ti_ark;
}

// The command object and its judge hold back pointers, so the command is
// made new for this table and its state copied member by member.
void CopySeatCommand(CTable& table, SeatIndex seat, const CSeatCommand& source) {
  CSeatCommand& command = table.CreateSeatCommand(seat);
  CopyJudgeState(command.judge, source.judge);
  command.ts_snm = source.ts_snm;
  command.ts_spr = source.ts_spr;
  command.ts_skk = source.ts_skk;
  command.ts_fix = source.ts_fix;
  command.ts_tsm = source.ts_tsm;
  command.ts_dsm = source.ts_dsm;
  command.ts_tcn = source.ts_tcn;
  command.ts_cbt = source.ts_cbt;
  command.ts_nfl = source.ts_nfl;
  command.ts_nfs = source.ts_nfs;
  command.ts_noc = source.ts_noc;
  command.ts_cnc = source.ts_cnc;
  command.ts_pai = source.ts_pai;
  command.ts_ppr = source.ts_ppr;
}

void CopyWall(CTable& table, const CWall& source) {
  CWall& wall = table.CreateWall();
  wall.tiles = source.tiles;
  wall.spareTiles = source.spareTiles;
  wall.riverTiles = source.riverTiles;
  wall.unseenTiles = source.unseenTiles;
  wall.knownTiles = source.knownTiles;
  wall.doraIndicators = source.doraIndicators;
  wall.uraIndicators = source.uraIndicators;
  wall.replacementTiles = source.replacementTiles;
}

}  // namespace

void CopyTable(CTable& destination, const CTable& source) {
  // A self-copy would delete the command objects it is about to copy.
  if (&destination == &source) return;

  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    if (source.commands[seat]) {
      CopySeatCommand(destination, seat, *source.commands[seat]);
    } else {
      destination.DeleteSeatCommand(seat);
    }
    CopyPart(destination.rivers[seat], source.rivers[seat], destination);
    CopyPart(destination.stats[seat], source.stats[seat], destination);
    CopyPart(destination.hands[seat], source.hands[seat], destination);
  }

  if (source.wall) {
    CopyWall(destination, *source.wall);
  } else {
    destination.DeleteWall();
  }

  destination.rp_ct = source.rp_ct;
  destination.rp_ld = source.rp_ld;
  destination.rp_lt = source.rp_lt;
  destination.rp_ls = source.rp_ls;
  destination.rp_ll = source.rp_ll;
  destination.rp_pl = source.rp_pl;
  destination.rp_py = source.rp_py;
  destination.rp_bk = source.rp_bk;
  destination.rp_dm = source.rp_dm;
  CopyPart(destination.referee, source.referee, destination);
  CopyPart(destination.roundInfo, source.roundInfo, destination);

  destination.viewSeat = source.viewSeat;
  destination.viewSeatCopy = source.viewSeatCopy;
  destination.events = source.events;
}

}  // namespace rules
