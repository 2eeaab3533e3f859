// Fixed-size tables with checked indexing: the two places where index
// arithmetic lives. Every capacity is checked when input is read or before
// a generator fills a table, so no index here is out of range on any input.
//
// Two accessors, for two kinds of code:
// - operator[] asserts its range in Debug builds only. The iteration (solver,
//   soil terms) uses it: its indices are bounded by its loop limits, and a
//   check per access in Release would cost on every station of every solve.
// - at() is the writers' accessor, for code that fills a table from a count
//   that input decides (the generators, the read-backs of their files): an
//   index out of range fails its assertion in Debug builds and stops the run
//   with a stop code in Release builds, so that a wrong capacity check can
//   never make the engine write past a table's end.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <string_view>

namespace korvel {

// Stops the run at once (a stop without a code) because a writer's index
// lies outside first..last. Never reached while every capacity check holds.
[[noreturn]] void stop_outside_table(long long index, long long first, long long last);

// The index checked by at(): asserts it lies in first..last, and stops the
// run when it does not in a build without assertions.
inline void check_table_index(int index, int first, int last) {
  if (index >= first && index <= last) [[likely]] return;
  assert(!"table index out of range");
  stop_outside_table(index, first, last);
}

// Station numbers run from -3 (three fictitious stations above the top) to
// NI+3; with NI at most 409 that is 416 entries, stations -3 to 412.
inline constexpr int kFirstStation = -3;
inline constexpr int kLastStation = 412;
inline constexpr int kStationEntries = kLastStation - kFirstStation + 1;

template <typename T>
class StationArray {
 public:
  T& operator[](int station) {
    assert(station >= kFirstStation && station <= kLastStation);
    return data_[static_cast<std::size_t>(station - kFirstStation)];
  }
  const T& operator[](int station) const {
    assert(station >= kFirstStation && station <= kLastStation);
    return data_[static_cast<std::size_t>(station - kFirstStation)];
  }
  // The writers' accessor (see the top of this file).
  T& at(int station) {
    check_table_index(station, kFirstStation, kLastStation);
    return data_[static_cast<std::size_t>(station - kFirstStation)];
  }
  void fill(const T& value) { data_.fill(value); }

 private:
  std::array<T, kStationEntries> data_{};
};

// A 1-based list of at most N entries, as the input records number them.
//
// The list keeps the highest index taken through a non-const accessor since
// it was last at its defaults: entries past it were never handed out for
// writing, so they still hold their default bytes and a state returned to
// its defaults need not look at them (see state_store.h).
template <typename T, int N>
class List1 {
 public:
  using value_type = T;
  static constexpr int capacity = N;
  T& operator[](int i) {
    assert(i >= 1 && i <= N);
    note_taken(i);
    return data_[static_cast<std::size_t>(i - 1)];
  }
  const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return data_[static_cast<std::size_t>(i - 1)];
  }
  // The writers' accessor (see the top of this file).
  T& at(int i) {
    check_table_index(i, 1, N);
    note_taken(i);
    return data_[static_cast<std::size_t>(i - 1)];
  }
  void fill(const T& value) {
    data_.fill(value);
    taken_ = N;
  }
  // Hands the bytes of the entries taken for writing to `clear` (which
  // returns them to zero bytes, every entry's default in the state), then
  // counts none taken. The entries are the list's first bytes.
  void clear_taken(void (*clear)(unsigned char* bytes, std::size_t size)) {
    clear(reinterpret_cast<unsigned char*>(data_.data()), static_cast<std::size_t>(taken_) * sizeof(T));
    taken_ = 0;
  }

 private:
  void note_taken(int i) {
    if (i > taken_) taken_ = i;
  }

  std::array<T, N> data_{};
  int taken_ = 0;  // the highest index handed out for writing
};

// A text of at most N characters held in place (titles, names, paths), so
// that the state needs no allocation. Longer texts are cut at N. Its
// default is all zero bytes, as the whole state's is (see state_store.h):
// a text never assigned shows as N blanks.
template <std::size_t N>
class FixedText {
 public:
  void assign(std::string_view text) {
    size_ = text.size() < N ? text.size() : N;
    for (std::size_t i = 0; i < N; ++i) chars_[i] = i < size_ ? text[i] : ' ';
    assigned_ = true;
  }
  std::string_view view() const { return {chars_.data(), size_}; }
  // The whole field, blank-padded to N characters, as a fixed-length
  // character field prints.
  std::string_view padded() const {
    return {assigned_ ? chars_.data() : kBlanks.data(), N};
  }
  bool empty() const { return size_ == 0; }

 private:
  static constexpr std::array<char, N> blanks() {
    std::array<char, N> a{};
    a.fill(' ');
    return a;
  }
  static constexpr std::array<char, N> kBlanks = blanks();
  std::array<char, N> chars_{};  // blank-padded once assigned
  std::size_t size_ = 0;
  bool assigned_ = false;
};

}  // namespace korvel
