// The local HTTPS test server (tests/server/https_server.py) run from a test: started on a
// scenario, reached through the test programs' endpoint (test_endpoint_linux.cpp), stopped when
// the object goes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kx::testing {

class TestServer {
public:
    // Serves the scenario with a certificate of the test authority, or of another authority
    // that the test programs do not trust. Points the test endpoint's variables at the server.
    explicit TestServer(const nlohmann::json& scenario, bool other_authority = false);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    void set_scenario(const nlohmann::json& scenario);
    // The requests received so far, one JSON object each (method, path, headers).
    std::vector<nlohmann::json> requests() const;
    // Ends the server; requests then find the port closed.
    void stop();

private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
};

// A scenario whose one route answers the release check with the given body.
nlohmann::json release_scenario(const nlohmann::json& answer);

}  // namespace kx::testing
