#include "analysis/beam_solver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/soil_terms.h"
#include "engine/run_stop.h"
#include "engine/stations.h"

namespace korvel {

namespace {

// Constants of a problem derived from the increment length H (in or m).
struct Steps {
  double h, two_h, h2, h3, half_h2, quarter_h;
  explicit Steps(double h_)
      : h(h_), two_h(2.0 * h_), h2(h_ * h_), h3(h_ * h_ * h_), half_h2(0.5 * h_ * h_),
        quarter_h(0.25 * h_) {}
};

// The five-point difference equation of station j:
//   a w(j-2) + b w(j-1) + c w(j) + d w(j+1) + e w(j+2) = f.
// Rotational springs and axial loads act through the stations two increments
// apart; b and d carry only the flexural rigidity. Of c and f only the
// working spring S' and load Q' change from one iteration to the next: c =
// c_ei + S' H^3 + c_rp and f = Q' H^3 - f_t, summed in that order.
struct Equation {
  double a, b, c, d, e, f;
};

EquationParts equation_parts_of(const StationModel& st, const Steps& k, int j) {
  const double ei_m = st.ei[j - 1], ei_0 = st.ei[j], ei_p = st.ei[j + 1];
  EquationParts q;
  q.a = ei_m - k.quarter_h * (st.r[j - 1] + k.h * st.p[j - 1]);
  q.b = -2.0 * (ei_m + ei_0);
  q.c_ei = ei_m + 4.0 * ei_0 + ei_p;
  q.c_rp = k.quarter_h * (st.r[j - 1] + st.r[j + 1] + k.h * (st.p[j - 1] + st.p[j + 1]));
  q.d = -2.0 * (ei_0 + ei_p);
  q.e = ei_p - k.quarter_h * (st.r[j + 1] + k.h * st.p[j + 1]);
  q.f_t = k.half_h2 * (st.t[j - 1] - st.t[j + 1]);
  return q;
}

// The working load Q' (lb or kN) and spring S' (lb/in or kN/m) of a
// station.
struct Working {
  double q, s;
};

Equation equation_of(const Solution& sol, const Steps& k, int j, const Working& working) {
  const EquationParts& q = sol.equations[j];
  return {q.a, q.b, q.c_ei + working.s * k.h3 + q.c_rp, q.d, q.e, working.q * k.h3 - q.f_t};
}

// The specified slope record `p` that the solver cannot hold, named with
// its input line when it has one.
[[noreturn]] void stop_zero_pivot(OutputUnit& report, const SpecifiedPoint& p, const Control& c) {
  const std::string what =
      "SLOPE SPECIFIED AT " + station_and_depth(p.station, c) + " CANNOT BE HELD: ZERO PIVOT";
  if (p.line > 0) stop_at_line(report, p.line, what);
  stop_with_message(report, "     ERROR -- " + what);
}

// Walks the specified deflection and slope records while the forward pass
// reaches the stations that use them, and holds what the station before a
// specified slope remembered of its own equation.
class ConditionPass {
 public:
  ConditionPass(const AnalysisState& state, OutputUnit& report)
      : points_(state.stations.specified),
        n_(std::clamp(state.control.n_specified, 0, kMaxSpecifiedPoints)),
        control_(state.control),
        report_(report) {}

  // Applies the condition code of station j to A(j), B(j), C(j), just
  // computed with pivot factor m.
  void apply(int code, int j, double m, const Steps& k, Solution& sol) {
    StationArray<double>& A = sol.a;
    StationArray<double>& B = sol.b;
    StationArray<double>& C = sol.c;
    switch (code) {
      case kDeflectionSpecified:  // w(j) = Y
        A[j] = point(j).deflection;
        B[j] = C[j] = 0.0;
        ++r_;
        break;
      case kBeforeSpecifiedSlope:  // w(j) = w(j+2) - 2H theta
        a_ = A[j], b_ = B[j], c_ = C[j], m_ = m;
        A[j] = -k.two_h * point(j).slope;
        B[j] = 0.0;
        C[j] = 1.0;
        break;
      case kDeflectionAndSlopeSpecified:  // w(j) = Y
        A[j] = point(j).deflection;
        B[j] = C[j] = 0.0;
        break;
      case kAfterSpecifiedSlope:  // fold in the equation the station before replaced
        fold(j, m, k, A, B, C);
        ++r_;
        break;
      default:
        break;
    }
  }

 private:
  // The record the station uses; a station with no record left stops the run.
  const SpecifiedPoint& point(int j) {
    if (r_ > n_) {
      stop_with_message(report_, "     ERROR -- " + station_and_depth(j, control_) +
                                     " NEEDS A SPECIFIED DEFLECTION OR SLOPE BUT NONE IS LEFT");
    }
    return points_[r_];
  }

  // Adds back the remembered equation of the station before the slope, with
  // rho = m / m*, to the equation of station j.
  void fold(int j, double m, const Steps& k, StationArray<double>& A, StationArray<double>& B,
            StationArray<double>& C) {
    const double theta = point(j).slope;
    const SpecifiedPoint& slope_record = points_[r_];
    if (m_ == 0.0) stop_zero_pivot(report_, slope_record, control_);
    const double rho = m / m_;
    const double denominator = 1.0 - (c_ - 1.0 + B[j - 1] * b_) * rho;
    if (denominator == 0.0) stop_zero_pivot(report_, slope_record, control_);
    const double w = 1.0 / denominator;
    A[j] = (A[j] + (k.two_h * theta + a_ + A[j - 1] * b_) * rho) * w;
    B[j] = (B[j] + C[j - 1] * b_ * rho) * w;
    C[j] = C[j] * w;
  }

  const List1<SpecifiedPoint, kMaxSpecifiedPoints>& points_;
  const int n_;
  const Control& control_;
  OutputUnit& report_;
  int r_ = 1;
  double a_ = 0, b_ = 0, c_ = 0, m_ = 0;  // A*, B*, C*, m* of the last code-3 station
};

// Forward recursion over stations -1..NI+1: w(j) = A(j) + B(j) w(j+1) +
// C(j) w(j+2), with the station condition codes applied; working(j) gives
// the working load and spring of station j as the recursion reaches it.
template <class WorkingAt>
void forward_pass(AnalysisState& state, const Steps& k, OutputUnit& report, WorkingAt&& working) {
  Solution& sol = state.solution;
  StationArray<double>& A = sol.a;
  StationArray<double>& B = sol.b;
  StationArray<double>& C = sol.c;
  for (int s = -3; s <= -2; ++s) A[s] = B[s] = C[s] = 0.0;
  ConditionPass conditions(state, report);
  const int ni = state.control.ni;
  // A, B, C of the two stations before j (a1 = A(j-1), a2 = A(j-2), ...),
  // held apart from the tables so that each station waits only for the
  // arithmetic of the one before, not for its stores to be read back.
  double a1 = 0, b1 = 0, c1 = 0, a2 = 0, b2 = 0, c2 = 0;
  for (int j = -1; j <= ni + 1; ++j) {
    const Equation q = equation_of(sol, k, j, working(j));
    const double d = q.b + q.a * b2;
    const double e = q.c + d * b1 + q.a * c2;
    const double m = e == 0.0 ? 0.0 : -1.0 / e;
    double c = q.e * m;
    double b = (q.d + d * c1) * m;
    double a = (d * a1 + q.a * a2 - q.f) * m;
    A[j] = a, B[j] = b, C[j] = c;
    const int code = state.stations.code[j];
    if (code != kStationFree) {
      conditions.apply(code, j, m, k, sol);
      a = A[j], b = B[j], c = C[j];
    }
    a2 = a1, b2 = b1, c2 = c1;
    a1 = a, b1 = b, c1 = c;
  }
}

// Back substitution from NI+1 up to -1, measuring over stations 0..NI how
// far the deflections (in or m) moved from what the table held.
SolveMeasures back_substitution(AnalysisState& state) {
  const Control& c = state.control;
  Solution& sol = state.solution;
  StationArray<double>& w = sol.w;
  const int ni = c.ni;
  const auto next = [&sol, &w](int s) {
    return sol.a[s] + sol.b[s] * w[s + 1] + sol.c[s] * w[s + 2];
  };
  SolveMeasures measures;
  w[ni + 1] = next(ni + 1);
  for (int s = ni; s >= 0; --s) {
    const double w_new = next(s);
    const double change = std::fabs(w_new - w[s]);
    // A deflection that is not a finite number counts as beyond the limit,
    // which ends the iteration, where the caller names it.
    if (!(std::fabs(w_new) <= c.max_deflection)) ++measures.n_exceeding;
    if (change > c.tolerance) ++measures.n_not_closed;
    measures.max_change = std::max(measures.max_change, change);
    w[s] = w_new;
  }
  w[-1] = next(-1);
  return measures;
}

}  // namespace

void take_equation_parts(AnalysisState& state) {
  const Steps k(state.control.h);
  for (int j = -1; j <= state.control.ni + 1; ++j) {
    state.solution.equations[j] = equation_parts_of(state.stations, k, j);
  }
}

// Reads the equation parts, the condition codes of the station model, the
// working loads and springs and the specified points; writes A, B, C and the
// deflections w of stations -1..NI+1 (in or m).
SolveMeasures solve(AnalysisState& state, OutputUnit& report) {
  const Steps k(state.control.h);
  const Solution& sol = state.solution;
  forward_pass(state, k, report, [&sol](int j) { return Working{sol.q_work[j], sol.s_work[j]}; });
  return back_substitution(state);
}

// Reads as solve does, with the station model's loads Q and springs S and
// the curve table in place of the working tables, which it writes: the
// working load and spring of each station are Q and S plus the station's
// soil terms at the deflections the table holds, taken as the forward pass
// reaches the station.
SolveMeasures solve_with_soil_terms(AnalysisState& state, OutputUnit& report) {
  start_soil_terms(state, report);
  const Steps k(state.control.h);
  Solution& sol = state.solution;
  forward_pass(state, k, report, [&state, &sol](int j) {
    const WorkingTerms working = working_terms(state, j, sol.w[j]);
    sol.q_work[j] = working.q;
    sol.s_work[j] = working.s;
    return Working{working.q, working.s};
  });
  return back_substitution(state);
}

// Reads w, EI and the torque list; writes w(-2), w(NI+2) and the slope
// (rad), moment (in-lb or m-kN), shear and net force (lb or kN) of stations
// -1..NI+1. Every other entry of the four result tables is zero, except
// where a torque correction reaches past -1 or NI+1.
void compute_derived(AnalysisState& state) {
  const int ni = state.control.ni;
  const double h = state.control.h;
  const double two_h = 2.0 * h;
  const double h2 = h * h;
  StationArray<double>& w = state.solution.w;
  const StationArray<double>& ei = state.stations.ei;
  Results& res = state.results;
  for (StationArray<double>* table : {&res.slope, &res.moment, &res.shear, &res.net_force}) {
    table->fill(0.0);
  }
  w[-2] = 2.0 * w[-1] - w[0];
  w[ni + 2] = 2.0 * w[ni + 1] - w[ni];
  for (int s = -1; s <= ni + 1; ++s) {
    res.slope[s] = (w[s + 1] - w[s - 1]) / two_h;
    if (s >= 0) res.moment[s] = ei[s] * (w[s - 1] - 2.0 * w[s] + w[s + 1]) / h2;
  }
  const StationArray<double>& m = res.moment;
  for (int s = -1; s <= ni + 1; ++s) {
    res.shear[s] = (m[s + 1] - m[s - 1]) / two_h;
    res.net_force[s] = (m[s - 1] - 2.0 * m[s] + m[s + 1]) / h;
  }
  // Torque corrections at the FROM station of every load record with T != 0.
  const auto in_table = [](int s) { return s >= kFirstStation && s <= kLastStation; };
  const int n = std::clamp(state.stations.n_load_records, 0, kMaxLoadRecords);
  for (int i = 1; i <= n; ++i) {
    const TorqueEntry& torque = state.stations.torques[i];
    const double v = torque.v;
    const int c = torque.from;
    if (v == 0.0) continue;
    if (in_table(c)) res.shear[c] -= v;
    if (in_table(c - 1)) {
      res.shear[c - 1] -= v / 2.0;
      res.net_force[c - 1] -= v;
    }
    if (in_table(c + 1)) {
      res.shear[c + 1] -= v / 2.0;
      res.net_force[c + 1] += v;
    }
  }
}

}  // namespace korvel
