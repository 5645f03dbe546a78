#pragma once

// The process's resource manager for tests that look patterns up by name:
// made for the test when the process has none (and freed again then), with
// the test's own patterns added to its common list unless a pattern of the
// same name is there already.

#include "core/text/UHatchPatterns.h"
#include "core/text/UResourceManager.h"
#include "core/text/UResourceRegistries.h"

#include <memory>
#include <vector>

namespace ordax::test {

class THatchPatternScope {
public:
    explicit THatchPatternScope(std::vector<std::unique_ptr<THatchPatternDef>> patterns)
        : FOwns(ResourceManager() == nullptr)
    {
        if (FOwns)
            CreateResourceManager();
        THatchPatternList& common = ResourceManager()->HatchPatterns.Common;
        for (auto& def : patterns)
            if (def != nullptr && common.Find(def->Name) == nullptr)
                common.Add(std::move(def));
    }
    ~THatchPatternScope()
    {
        if (FOwns)
            FreeResourceManager();
    }
    THatchPatternScope(const THatchPatternScope&) = delete;
    THatchPatternScope& operator=(const THatchPatternScope&) = delete;

private:
    bool FOwns;
};

} // namespace ordax::test
