#pragma once
#include <string>
#include <vector>

namespace tr {

class RefBase;
struct RefKind;

// What one asset load carries: where it is (for error lines), the first error, and the
// object references that are resolved once every object of the file exists.
struct LoadContext {
  std::string file;
  std::string object;
  std::string error;

  struct PendingRef {
    RefBase* ref;
    const RefKind* kind;
    int id;
    std::string subPath;  // "Child/Grandchild" below the object with that id
    std::string object;
    std::string field;
    int index = 0;  // which component of the field's type ("5#1" is the second)
  };
  std::vector<PendingRef> pendingRefs;

  bool Failed() const { return !error.empty(); }
  // Takes a trailing component index off a reference ("5/Child#1" leaves "5/Child" and 1);
  // false when what follows '#' is not a number.
  static bool SplitComponentIndex(std::string& reference, int& index);
  // Keeps the first error only: one line names the file, the object and the field.
  void Fail(const std::string& field, const std::string& what);
  void FailObject(const std::string& what);
};

}  // namespace tr
