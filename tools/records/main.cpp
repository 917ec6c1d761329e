// Prints a record file as JSON, or writes a record file from JSON: for QA and support.
//   twinroad_records print FILE
//   twinroad_records write CLASS FILE [JSON_FILE]   (JSON from standard input without JSON_FILE)
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <iterator>

#include "persistence/nrbf.h"
#include "persistence/progress_loader.h"
#include "platform/storage/file_system.h"
#include "record_json.h"

// Returns 0 after a completed print or write and 1 for the failures handled below. For a help
// request or bad arguments, CLI11_PARSE returns from main with its own status.
int main(int argc, char** argv) {
  using tr::records_tool::Json;
  CLI::App app{"Twinroad record files (MS-NRBF) as JSON"};
  app.require_subcommand(1);
  std::string file, className, jsonFile;
  auto* print = app.add_subcommand("print", "print a record file as JSON");
  print->add_option("FILE", file, "record file")->required();
  auto* write = app.add_subcommand("write", "write a record file from JSON");
  write->add_option("CLASS", className, "Progression, HardProgression, EventData or SkinShop")->required();
  write->add_option("FILE", file, "record file to write")->required();
  write->add_option("JSON_FILE", jsonFile, "the record as JSON (default: standard input)");
  CLI11_PARSE(app, argc, argv);

  try {
    if (*print) {
      auto read = tr::FileSystem::Read(file, tr::record_files::kMaxRecordBytes);
      if (!read.ok()) {
        std::cerr << "cannot read " << read.error << "\n";
        return 1;
      }
      std::cout << tr::records_tool::RecordToJson(read.bytes).dump(2) << "\n";
      return 0;
    }
    // This point means write: require_subcommand(1) lets exactly one subcommand through, and the
    // print branch has returned.
    Json json;
    if (jsonFile.empty()) {
      json = Json::parse(std::cin);
    } else {
      std::ifstream in(jsonFile);
      if (!in) {
        std::cerr << "cannot read " << jsonFile << "\n";
        return 1;
      }
      json = Json::parse(in);
    }
    // The whole record is encoded before the target file is touched, so malformed JSON or a bad
    // field leaves an existing file as it was.
    auto bytes = tr::records_tool::RecordFromJson(className, json);
    std::string error;
    if (!tr::FileSystem::WriteAtomic(file, bytes, &error)) {
      std::cerr << error << "\n";
      return 1;
    }
    return 0;
  } catch (const tr::nrbf::FormatError& e) {
    std::cerr << file << ": not a readable record file: " << e.what() << "\n";
  } catch (const Json::exception& e) {
    std::cerr << "bad JSON: " << e.what() << "\n";
  } catch (const std::invalid_argument& e) {
    std::cerr << "bad record: " << e.what() << "\n";
  }
  // Reached just from the handlers above, since each path through the try block returns by itself.
  return 1;
}
