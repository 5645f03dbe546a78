#pragma once

// Sets a guard flag for the length of a scope and gives it back its former
// value when the scope ends, also when an exception passes.

namespace ordax {

class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : FFlag(flag), FWas(flag) { flag = true; }
    ~TFlagScope() { FFlag = FWas; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FWas;
};

} // namespace ordax
