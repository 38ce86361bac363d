// A stand-in for the native file dialogs: answers each call with the next scripted result and
// records what the action asked for.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <vector>

#include "kx/platform/file_dialogs.hpp"

namespace kx::testing {

class ScriptedDialogs final : public platform::FileDialogs {
public:
    platform::FileDialogResult open_file(std::span<const platform::FileFilter> filters) override {
        return answer(filters, "");
    }
    platform::FileDialogResult save_file(std::span<const platform::FileFilter> filters,
                                         std::string_view default_name) override {
        return answer(filters, default_name);
    }

    std::deque<platform::FileDialogResult> answers;  // an empty queue answers "cancelled"
    std::vector<platform::FileFilter> last_filters;
    std::string last_default_name;
    int calls = 0;

private:
    platform::FileDialogResult answer(std::span<const platform::FileFilter> filters,
                                      std::string_view default_name) {
        ++calls;
        last_filters.assign(filters.begin(), filters.end());
        last_default_name = std::string(default_name);
        if (answers.empty()) return std::nullopt;
        platform::FileDialogResult next = std::move(answers.front());
        answers.pop_front();
        return next;
    }
};

}  // namespace kx::testing
