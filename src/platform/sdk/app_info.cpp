/*
 * Stores one process-wide app identifier, which starts with a default and is replaced in full by
 * SetIdentifier.
 */
#include "platform/sdk/app_info.h"

namespace tr {
namespace {

std::string& IdentifierValue() {
  static std::string identifier = "com.twinroad.game";
  return identifier;
}

}  // namespace

const std::string& AppInfo::Identifier() { return IdentifierValue(); }
void AppInfo::SetIdentifier(const std::string& identifier) { IdentifierValue() = identifier; }

}  // namespace tr
