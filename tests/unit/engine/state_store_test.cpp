// The state a call runs on: fresh from calloc or cleared after an earlier
// call, it is byte for byte the value-initialised state.
#include "engine/state_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "korvel/korvel.h"
#include "support/run_harness.h"

namespace korvel::testing {
namespace {

// The bytes of a value-initialised state, built in storage that held other
// bytes before, so that a default member initialiser that is not zero shows.
std::unique_ptr<unsigned char[]> value_initialised() {
  std::unique_ptr<unsigned char[]> bytes(new unsigned char[sizeof(AnalysisState)]);
  std::memset(bytes.get(), 0xA5, sizeof(AnalysisState));
  new (bytes.get()) AnalysisState();
  return bytes;
}

// The first byte where `state` differs from the value-initialised state, or
// -1 when it is the same.
long long first_difference(const AnalysisState& state) {
  const auto expected = value_initialised();
  const auto* got = reinterpret_cast<const unsigned char*>(&state);
  for (std::size_t i = 0; i < sizeof(AnalysisState); ++i) {
    if (got[i] != expected[i]) return static_cast<long long>(i);
  }
  return -1;
}

TEST(StateStore, NewStateIsTheValueInitialisedState) {
  const StatePointer state = new_zeroed_state();
  EXPECT_EQ(first_difference(*state), -1) << "of " << sizeof(AnalysisState) << " bytes";
}

TEST(StateStore, ClearingReturnsAnyUsedStateToTheDefaults) {
  const std::string clay = example_with("soft_clay_cantilever", "", "");
  const std::string stages = example_with("stiff_clay_stages", "", "");
  struct Case {
    const char* name;
    std::function<void(AnalysisState&)> use;
  };
  const auto bytes = [](AnalysisState& s) { return reinterpret_cast<unsigned char*>(&s); };
  const Case cases[] = {
      {"every byte set", [&](AnalysisState& s) { std::memset(bytes(s), 0xFF, sizeof s); }},
      {"the first byte only", [&](AnalysisState& s) { bytes(s)[0] = 1; }},
      {"the last byte only", [&](AnalysisState& s) { bytes(s)[sizeof s - 1] = 1; }},
      {"every 4097th byte",
       [&](AnalysisState& s) {
         for (std::size_t i = 0; i < sizeof s; i += 4097) bytes(s)[i] = 0x80;
       }},
      {"a run of the soft clay cantilever", [&](AnalysisState& s) { run_text(s, clay); }},
      {"a run of the stiff clay stages", [&](AnalysisState& s) { run_text(s, stages); }},
  };
  for (const Case& c : cases) {
    const StatePointer state = new_zeroed_state();
    c.use(*state);
    ASSERT_NE(first_difference(*state), -1) << c.name << ": the use changed nothing";
    clear_to_defaults(*state);
    EXPECT_EQ(first_difference(*state), -1) << c.name;
  }
}

// After the engine's own calls, the clear that looks only at the list
// entries the calls took returns the state to its defaults as well: every
// example run on one state in turn, cleared after each.
TEST(StateStore, ClearingAfterCallsReturnsTheStateToTheDefaults) {
  const char* examples[] = {"braced_clay",       "cantilever", "layered_cantilever",
                            "soft_clay_cantilever", "soft_clay_pile", "stages",
                            "stiff_clay_stages", "tieback",    "tieback_sand_rock"};
  const StatePointer state = new_zeroed_state();
  for (const char* name : examples) {
    run_text(*state, example_with(name, "", ""));
    ASSERT_NE(first_difference(*state), -1) << name << ": the run changed nothing";
    clear_after_call(*state);
    EXPECT_EQ(first_difference(*state), -1) << name;
    EXPECT_TRUE(at_defaults(*state)) << name;
  }
}

TEST(StateStore, RunsOnAClearedStateGiveTheFilesOfAFreshOne) {
  const std::string first = example_with("tieback_sand_rock", "", "");
  const std::string second = example_with("braced_clay", "", "");
  const RunResult alone = run_text(second);
  const StatePointer state = new_zeroed_state();
  run_text(*state, first);
  clear_after_call(*state);
  const RunResult after = run_text(*state, second);
  EXPECT_EQ(after.report, alone.report);
  EXPECT_EQ(after.plot, alone.plot);
  EXPECT_EQ(after.iteration, alone.iteration);
}

// The texts of a call of the in-memory interface on `input`.
std::string texts_of_call(const std::string& input) {
  korvel_options o = KORVEL_OPTIONS_INIT;
  o.fixed_time = 1;
  o.year = 2020;
  o.month = 3;
  o.day = 7;
  korvel_result* r = korvel_run_text(input.data(), input.size(), &o);
  std::string texts;
  for (const char* t : {korvel_result_report(r), korvel_result_plot_data(r),
                        korvel_result_iterations_text(r)}) {
    texts.append(t != nullptr ? t : "(none)").append("\n====\n");
  }
  korvel_result_free(r);
  return texts;
}

// A thread that runs many inputs, each on the state the one before left
// (the fuzzing seeds, broken and odd inputs among them, and the examples),
// gives every one the texts of a call on a fresh thread's state. In Debug
// builds every clear between them is also checked against the default state
// byte for byte.
TEST(StateStore, AThreadRunningManyInputsGivesEachTheTextsOfAFreshState) {
  namespace fs = std::filesystem;
  std::vector<fs::path> inputs;
  for (const char* folder : {"fuzz/seeds", "tests/fuzz_findings"}) {
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(KORVEL_SOURCE_DIR) / folder)) {
      if (e.is_regular_file()) inputs.push_back(e.path());
    }
  }
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(KORVEL_SOURCE_DIR) / "examples")) {
    const fs::path dat = e.path() / (e.path().filename().string() + ".dat");
    if (fs::exists(dat)) inputs.push_back(dat);
  }
  std::sort(inputs.begin(), inputs.end());
  ASSERT_GT(inputs.size(), 30u);
  for (const fs::path& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    const std::string input((std::istreambuf_iterator<char>(in)), {});
    const std::string reused = texts_of_call(input);
    std::string fresh;
    std::thread([&] { fresh = texts_of_call(input); }).join();
    EXPECT_EQ(reused, fresh) << path.filename();
  }
}

TEST(StateStore, ALeaseIsTheThreadsStateAtItsDefaultsAndNoOtherLeases) {
  const AnalysisState* first = nullptr;
  {
    StateLease lease;
    first = &lease.state();
    lease.state().frame.title.assign("written by the first call");
    lease.state().control.ni = 409;
  }
  StateLease again;
  EXPECT_EQ(&again.state(), first) << "a later call on the thread reuses its state";
  EXPECT_EQ(first_difference(again.state()), -1) << "and finds it at its defaults";
  again.state().control.ni = 50;
  {
    StateLease inner;
    EXPECT_NE(&inner.state(), &again.state()) << "a lease while the thread's is held";
    EXPECT_EQ(first_difference(inner.state()), -1);
  }
  const AnalysisState* other = nullptr;
  long long other_difference = 0;
  std::thread([&] {
    StateLease lease;
    other = &lease.state();
    other_difference = first_difference(lease.state());
  }).join();
  EXPECT_NE(other, &again.state()) << "another thread has a state of its own";
  EXPECT_EQ(other_difference, -1);
  EXPECT_EQ(again.state().control.ni, 50) << "which leaves this thread's alone";
}

}  // namespace
}  // namespace korvel::testing
