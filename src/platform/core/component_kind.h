#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

namespace tr {

class Component;

// Whether a component is a T, without a dynamic_cast in the common case: every component class
// gets a small number the first time one of its components is asked, every asked-for T gets
// one too, and the answer for each pair is worked out once (by one dynamic_cast) and kept in a
// table. Look-ups by type run every frame; the table only grows when a new pair first meets.
class ComponentKind {
 public:
  template <class T> static bool Is(const Component& component) {
    if constexpr (std::is_base_of_v<T, Component>) {
      return true;
    } else {
      static const int query = NextQuery();
      int kind = KindOf(component);
      const std::vector<std::int8_t>& row = Row(query);
      if (static_cast<std::size_t>(kind) < row.size() && row[static_cast<std::size_t>(kind)] != 0)
        return row[static_cast<std::size_t>(kind)] > 0;
      return Learn(query, kind, dynamic_cast<const T*>(&component) != nullptr);
    }
  }

 private:
  static int NextQuery();
  static int KindOf(const Component& component);
  static const std::vector<std::int8_t>& Row(int query);
  static bool Learn(int query, int kind, bool is);
};

}  // namespace tr
