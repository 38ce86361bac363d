// The Windows install under Wine, from the download to the update script: a copy of this
// program stands for the running executable. It installs the release at the local test
// server's address (digest in KX_TEST_ZIP_DIGEST), writes its report to the file KX_TEST_REPORT
// names and ends, as the program's window would close; the script then replaces and restarts
// it. The report's four lines: "restart" or "failed", the failure's reason, the staged copy
// (after a failure that left one) and, when this program is itself a staged copy, the reason
// its record keeps.
#include <cstdlib>
#include <fstream>

#include "kx/updater/staged_copy.hpp"
#include "kx/updater/update_install.hpp"

int main() {
    const char* digest = std::getenv("KX_TEST_ZIP_DIGEST");
    const char* report = std::getenv("KX_TEST_REPORT");
    if (report == nullptr) return 2;
    const auto record = kx::running_staged_copy_record();
    const kx::UpdateInfo release{
        "5.8.0", "https://github.com/Tolvin9/kestrane/releases/download/v5.8.0/kx.zip",
        digest ? digest : "", "", ""};
    const kx::InstallOutcome outcome = kx::install_update(release);
    const std::u8string staged = outcome.staged_copy ? outcome.staged_copy->u8string() : u8"";
    std::ofstream(report, std::ios::binary)
        << (outcome.restart_pending ? "restart" : "failed") << '\n'
        << outcome.failure << '\n'
        << std::string(staged.begin(), staged.end()) << '\n'
        << (record ? record->reason : "") << '\n';
    return outcome.restart_pending ? 0 : 1;
}
