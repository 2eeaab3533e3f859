// The large problem of the run benchmarks: NI = 409, 200 chained nonlinear
// p-y curves; with a maximum of 100 iterations it always makes all 100 (see
// full_run_bench.cpp).
#pragma once

#include <sstream>
#include <string>

namespace korvel::bench {

inline std::string large_problem(int max_iterations, double tolerance) {
  std::ostringstream in;
  in << "Large wall for timing\n"
     << "1 0 1 1 0 0 1 200 1 0 0 0\n"
     << "409 6.0 1.0E6 " << tolerance << " 60.0 12.0 2454.0 " << max_iterations << " 0 0\n"
     << "0.0 204.5 1\n"                                     // wall section
     << "0 0 0 0\nSteel pipe\n24 23 0 0 0 0 0 0\n"          // elastic cross section
     << "0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n0 0 0 0 0\nNONE\n"
     << "0 0\n"                                             // no moment-curvature levels
     << "1\n1 0 0 12000.0 0.0 0.0\n"                        // load at the top
     << "0\n";                                              // no restraints
  for (int i = 1; i <= 200; ++i) {
    const int station = 2 * i + 8;
    const double pu = 5.0 * station;  // ultimate resistance grows with depth: lb/in
    in << station << " 9 1.0 1.0\n";
    // (y, p/pu): the peak at 0.1 in, a twentieth of it from 0.15 in on.
    constexpr double kShape[9][2] = {{-4.0, 0.05}, {-1.0, 0.05}, {-0.15, 0.05},
                                     {-0.1, 1.0},  {0.0, 0.0},   {0.1, -1.0},
                                     {0.15, -0.05}, {1.0, -0.05}, {4.0, -0.05}};
    for (const auto& point : kShape) in << point[0] << " " << pu * point[1] << "\n";
  }
  in << "0\n";
  return in.str();
}

}  // namespace korvel::bench
