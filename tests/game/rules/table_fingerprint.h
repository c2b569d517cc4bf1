// A text that lists the state of every part of a table, for tests that check
// that two tables hold the same state or that a table did not change.
// Pointers are left out: tests of back pointers check them directly.
#pragma once

#include <sstream>
#include <string>

#include "game/rules/seat_command.h"
#include "game/rules/table.h"
#include "game/rules/wall.h"

namespace rules::testing {

namespace fingerprint_detail {

// Each element is cast to long long, so byte-sized or enum values print as numbers, not
// characters. A comma follows every element, so an empty container prints as "name[] " and stays
// distinct from one holding a single element.
template <typename Container>
void Put(std::ostream& out, const char* name, const Container& values) {
  out << name << "[";
  for (const auto& value : values) out << static_cast<long long>(value) << ",";
  out << "] ";
}

// Lists the kinds a KindSet contains in ascending order from 0 to KIND_COUNT - 1. The exact,
// non-template match wins over the container template, so the set is never iterated as a
// container.
inline void Put(std::ostream& out, const char* name, const KindSet& kinds) {
  out << name << "{";
  for (TileKind kind = 0; kind < KIND_COUNT; ++kind) {
    if (kinds.Contains(kind)) out << kind << ",";
  }
  out << "} ";
}

// The wall position's third field is widened with int{} so that a byte-sized value prints as a
// number.
inline void Put(std::ostream& out, const char* name, const CWallPosition& position) {
  out << name << "(" << position.y << "," << position.t << "," << int{position.u} << ") ";
}

// A meld carries no label. All four ctt slots are printed whatever the meld's type, so a change in
// any slot shows.
inline void Put(std::ostream& out, const CMeld& meld) {
  out << "meld(" << meld.ctt[0] << "," << meld.ctt[1] << "," << meld.ctt[2] << "," << meld.ctt[3] << ","
      << meld.min << "," << meld.max << "," << meld.tgt << "," << meld.frm << "," << meld.typ << ","
      << meld.red << "," << int{meld.ivt} << "," << meld.fu << ") ";
}

}  // namespace fingerprint_detail

// Builds one text from the view, settings, event log, referee, round, wall and every seat, in that
// fixed order, with each part starting its own line so that a diff of two texts points to the part
// that differs. Only the fields written here take part in a comparison.
inline std::string TableFingerprint(const CTable& table) {
  using fingerprint_detail::Put;
  std::ostringstream out;
  out << "view " << table.viewSeat << " " << table.viewSeatCopy << "\n";
  // The rule text is quoted so that an empty or spaced value does not shift the fields after it.
  out << "settings '" << table.rp_ct << "' " << table.rp_ld << " " << table.rp_lt << " " << table.rp_ls << " "
      << table.rp_ll << " " << table.rp_pl << " " << table.rp_py << " " << table.rp_bk << " " << table.rp_dm << "\n";
  out << "events";
  for (const GameEvent& event : table.events) {
    out << " (" << event.type << "," << event.seat << "," << event.tile << "," << event.secondTile << ")";
  }
  out << "\n";

  const CReferee& r = table.referee;
  out << "referee " << r.gp_oya << " ";
  Put(out, "oyj", r.gp_oyj);
  // These flags are written back to back with no separator, as one run of digits.
  out << int{r.gp_iren} << int{r.gp_itmo} << int{r.gp_ihti} << int{r.gp_ihot} << int{r.gp_ifst} << int{r.gp_irin}
      << int{r.gp_icnk} << " " << r.roundWind << " " << r.gp_lren << " " << r.gp_loya << " " << r.gp_lbak << " "
      << r.gp_lp << " " << r.lastTile << " " << r.gp_rbs << " " << r.gp_rbn << " " << int{r.gp_rho} << " "
      << r.pendingSeenKind << " dice " << r.gp_d0 << " " << r.gp_d1 << " " << r.firstWind << " " << r.gp_cf << " ";
  Put(out, "lkp", r.gp_lkp);
  out << int{r.gp_yms} << " " << r.gp_btm << " " << r.gp_tid << " " << r.gp_gid << " " << r.lastDiscarder << "\n";

  const CRoundInfo& round = table.roundInfo;
  out << "round ";
  Put(out, "flag", round.yp_flag);
  Put(out, "dora", round.yp_dora);
  Put(out, "pt", round.yp_pt);
  Put(out, "pw", round.yp_pw);
  out << round.yp_crest << " " << round.yp_rin << " " << round.yp_ckan << " " << round.yp_lkan << " "
      << int{round.yp_fkan} << "\n";

  // A table with no wall, such as TableScript's, prints "no wall" instead of dereferencing the
  // empty pointer.
  if (table.wall) {
    const CWall& wall = *table.wall;
    out << "wall ";
    Put(out, "tiles", wall.tiles);
    Put(out, "spare", wall.spareTiles);
    // Every river list gets the same "river" label and is told apart only by its position in the
    // line; the known lists below work the same way.
    for (const auto& river : wall.riverTiles) Put(out, "river", river);
    Put(out, "unseen", wall.unseenTiles);
    for (const auto& known : wall.knownTiles) Put(out, "known", known);
    Put(out, "dora", wall.doraIndicators);
    Put(out, "ura", wall.uraIndicators);
    Put(out, "replacement", wall.replacementTiles);
    out << "\n";
  } else {
    out << "no wall\n";
  }

  // Each seat prints its river on the "seat" line, then stats, hand and command lines. Those lines
  // start with a space, marking them as belonging to that seat.
  for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
    const CRiver& river = table.rivers[seat];
    out << "seat " << seat << " river " << river.seat << " ";
    Put(out, "p1", river.kp_p1);
    Put(out, "f1", river.kp_f1);
    Put(out, "p2", river.kp_p2);
    Put(out, "f2", river.kp_f2);
    out << int{river.kp_ngm} << "\n";

    const CSeatStats& s = table.stats[seat];
    // The text fields are quoted so that names with spaces keep the fields after them aligned.
    out << " stats " << s.seat << " " << s.up_h0 << " " << s.up_h1 << " " << s.up_h2 << " " << s.up_h3 << " "
        << s.up_ssc << " " << s.up_hsc << " " << s.up_dsc << " " << s.up_uid << " '" << s.up_unm << "' '"
        << s.up_area << "' '" << s.up_prof << "' " << s.up_lvl << " " << s.up_exp << " " << s.up_mdl << " "
        << s.up_blt << " " << s.up_hata << " " << s.up_nlvl << " " << s.up_nexp << " " << s.up_aexp << " "
        << s.up_bexp << " " << s.up_rnk << " " << s.up_brnk << " " << s.up_dcnt << " " << s.up_rtt << " "
        << s.up_sys << " " << s.up_wseq << " " << s.up_lseq << " " << s.up_mwseq << " " << s.up_mlseq << " "
        << s.up_wsq2 << " " << s.up_lsq2 << " " << s.up_mwsq2 << " " << s.up_mlsq2 << " " << s.up_mflg << " "
        << s.up_jun << " ";
    Put(out, "i2r", s.up_i2r);
    Put(out, "r2i", s.up_r2i);
    out << s.up_oyj << " " << s.up_boyj << " " << s.up_nxt << " " << s.up_toi << " " << s.up_prv << " ";
    Put(out, "record", s.record);
    out << "\n";

    const CSeatHand& h = table.hands[seat];
    out << " hand " << h.seat << " " << h.tp_psz << " ";
    // One unlabeled meld(...) entry is printed per called meld, so the number of entries shows how
    // many melds the hand has.
    for (const CMeld& meld : h.tp_furo) Put(out, meld);
    out << int{h.tp_mzn} << " " << h.tp_jkz << " " << h.tp_rlv << " " << h.tp_rps << " " << int{h.tp_trc} << " "
        << h.ts_nmd << " ";
    Put(out, "fsh", h.tp_fsh);
    Put(out, "fln", h.tp_fln);
    out << int{h.tp_ri0} << int{h.tp_ri1} << " " << h.tp_ftn << " " << int{h.tp_iip} << int{h.tp_ioy}
        << int{h.tp_flp} << " " << h.tp_ptg << " " << h.tp_prc << " " << h.tp_rit << " " << h.tp_rif << "\n";

    // A seat without a command object prints a placeholder line instead, so a created or removed
    // command object changes the text.
    if (const CSeatCommand* c = table.commands[seat].get()) {
      out << " command " << c->seat << " " << c->ts_snm << " " << c->ts_spr << " " << c->ts_skk << " " << c->ts_tsm
          << " " << c->ts_dsm << " " << c->ts_tcn << " " << c->ts_cbt << " " << int{c->ts_nfl} << int{c->ts_nfs}
          << " ";
      Put(out, "noc", c->ts_noc);
      Put(out, "cnc", c->ts_cnc);
      Put(out, "pai", c->ts_pai);
      Put(out, "ppr", c->ts_ppr);
      const CHandResult& fix = c->ts_fix;
      out << "fix ";
      // The result's melds print like called melds, followed by its scalar fields and the c_pai
      // list.
      for (const CMeld& meld : fix.mentsu) Put(out, meld);
      out << fix.head << " " << fix.dora << " " << fix.ura << " " << fix.aka << " " << fix.sp_type << " "
          << int{fix.i_tsm} << int{fix.i_ykm} << " " << fix.machi << " " << fix.fu << " " << fix.han << " "
          << fix.scalias << " ";
      Put(out, "c_pai", fix.c_pai);
      const CCommandJudge& j = c->judge;
      // The judge's state goes on a line of its own, still indented under the seat.
      out << "\n judge " << int{j.ti_md3} << " " << j.ti_at << " " << j.ti_ad << " " << int{j.ti_ap} << " ";
      Put(out, "cm3", j.ti_cm3);
      Put(out, "ct", j.ti_ct);
      Put(out, "cd", j.ti_cd);
      Put(out, "cp", j.ti_cp);
      Put(out, "lcs", j.ti_lcs);
      Put(out, "sum", j.ti_sum);
      out << j.ti_m3s << " ";
      Put(out, "frn", j.ti_frn);
      out << int{j.ti_tgc} << " " << j.ti_svc << " " << j.ti_svp << " " << j.ti_svm << " ";
      Put(out, "nkf", j.ti_nkf);
      Put(out, "crn", j.ti_crn);
      Put(out, "ark", j.ti_ark);
      out << "\n";
    } else {
      out << " no command\n";
    }
  }
  return out.str();
}

}  // namespace rules::testing
