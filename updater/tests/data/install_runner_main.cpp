// The Windows install under Wine, from the download to the update script: a copy of this
// program stands for the running executable. It installs the release at the local test
// server's address (digest in KX_TEST_ZIP_DIGEST), writes "outcome.txt" beside itself and ends,
// as the program's window would close; the script then replaces and restarts it.
#include <cstdlib>
#include <fstream>

#include "kx/platform/process.hpp"
#include "kx/updater/update_install.hpp"

int main() {
    const char* digest = std::getenv("KX_TEST_ZIP_DIGEST");
    const kx::UpdateInfo release{
        "5.8.0", "https://github.com/Tolvin9/kestrane/releases/download/v5.8.0/kx.zip",
        digest ? digest : "", "", ""};
    const kx::InstallOutcome outcome = kx::install_update(release);
    const auto self = kx::platform::running_executable_path();
    if (!self) return 2;
    std::ofstream(self->parent_path() / "outcome.txt", std::ios::binary)
        << (outcome.restart_pending ? "restart" : "failed") << '\n';
    return outcome.restart_pending ? 0 : 1;
}
