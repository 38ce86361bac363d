// A verified new program that an install could not put in place waits in a private folder of
// the temporary folder, and the user is offered to run it from there. Such a copy is not the
// program it was made for: it knows that program's place and why the install failed from a
// record beside it, and its own updates go there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kx {

// Where the new program goes: the folder of the program being updated and its file name.
struct InstallTarget {
    std::filesystem::path folder;
    std::string name;

    friend bool operator==(const InstallTarget&, const InstallTarget&) = default;
};

// What the record beside a staged copy holds.
struct StagedCopyRecord {
    InstallTarget target;  // the program the copy was staged for
    std::string reason;    // why the new program could not be put in its place, for the user

    friend bool operator==(const StagedCopyRecord&, const StagedCopyRecord&) = default;
};

// The record of the running program when it is a staged copy: started from a staging folder of
// this user, under the staged copy's name, with a record that names a valid target. Nothing
// otherwise, whatever lies beside a program started from elsewhere.
std::optional<StagedCopyRecord> running_staged_copy_record();

}  // namespace kx
