#pragma once

// Environment variables set or cleared for one test and put back as they were
// when the scope ends, so that tests can point the per-user folders at
// temporary ones.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ordax::test {

class TEnvironmentScope {
public:
    TEnvironmentScope() = default;
    TEnvironmentScope(const TEnvironmentScope&) = delete;
    TEnvironmentScope& operator=(const TEnvironmentScope&) = delete;
    ~TEnvironmentScope()
    {
        for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it)
            Apply(it->first, it->second);
    }

    // A value of nullopt removes the variable.
    void Set(const std::string& name, const std::optional<std::string>& value)
    {
        const char* old = std::getenv(name.c_str());
        FSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        Apply(name, value);
    }

private:
    static void Apply(const std::string& name, const std::optional<std::string>& value)
    {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

} // namespace ordax::test
