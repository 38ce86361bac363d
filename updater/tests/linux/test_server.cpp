#include "linux/test_server.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace kx::testing {

namespace {

const std::filesystem::path SERVER_SCRIPT = KX_TEST_SERVER_SCRIPT;

pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + args[0]);
    }
    return pid;
}

// The certificates are made once per test program.
const std::filesystem::path& certificate_folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kx-certs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        int status = 0;
        waitpid(spawn({KX_TEST_PYTHON3, SERVER_SCRIPT.string(), "certs", pattern}), &status, 0);
        if (status != 0) throw std::runtime_error("test certificates not made");
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace

TestServer::TestServer(const nlohmann::json& scenario, bool other_authority) {
    const auto& certs = certificate_folder();
    std::string pattern = (std::filesystem::temp_directory_path() / "kx-server-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    set_scenario(scenario);
    const std::string prefix = other_authority ? "other-" : "";
    pid_ = spawn({KX_TEST_PYTHON3, SERVER_SCRIPT.string(), "serve", "--scenario",
                  (folder_ / "scenario.json").string(), "--cert",
                  (certs / (prefix + "server.pem")).string(), "--key",
                  (certs / (prefix + "server.key")).string(), "--port-file",
                  (folder_ / "port").string(), "--log", (folder_ / "log.jsonl").string()});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(folder_ / "port")) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("no server");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::string port;
    std::ifstream(folder_ / "port") >> port;
    setenv("KX_TEST_HTTPS_ADDRESS", ("127.0.0.1:" + port).c_str(), 1);
    setenv("KX_TEST_CA_FILE", (certs / "ca.pem").c_str(), 1);
}

TestServer::~TestServer() {
    stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void TestServer::set_scenario(const nlohmann::json& scenario) {
    std::ofstream(folder_ / "scenario.json.tmp") << scenario.dump();
    std::filesystem::rename(folder_ / "scenario.json.tmp", folder_ / "scenario.json");
}

std::vector<nlohmann::json> TestServer::requests() const {
    std::vector<nlohmann::json> out;
    std::ifstream log(folder_ / "log.jsonl");
    for (std::string line; std::getline(log, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

void TestServer::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

nlohmann::json release_scenario(const nlohmann::json& answer) {
    return {{"routes", {{"/repos/Tolvin9/kestrane/releases/latest", answer}}}};
}

}  // namespace kx::testing
