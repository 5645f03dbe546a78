#include "znml/elements/UZNMLWarnings.h"

#include <iostream>

namespace ordax {

namespace {

thread_local std::string* CapturedWarnings = nullptr;

} // namespace

void ZNMLWarning(std::string_view sentence)
{
    if (CapturedWarnings == nullptr) {
        std::cerr << ZNMLWarningPrefix << sentence << '\n';
        return;
    }
    CapturedWarnings->append(ZNMLWarningPrefix);
    CapturedWarnings->append(sentence);
    CapturedWarnings->push_back('\n');
}

TZNMLWarningCapture::TZNMLWarningCapture(std::string& into) { CapturedWarnings = &into; }

TZNMLWarningCapture::~TZNMLWarningCapture() { CapturedWarnings = nullptr; }

void WriteZNMLWarnings(std::string_view captured)
{
    if (!captured.empty())
        std::cerr << captured;
}

} // namespace ordax
