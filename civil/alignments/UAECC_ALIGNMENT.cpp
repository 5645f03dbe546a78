#include "civil/alignments/UAECC_ALIGNMENT.h"

namespace ordax {

void TAECC_ALIGNMENT::SetName(const std::string& value)
{
    if (value == Name)
        return;
    Name = value;
    Changed();
}

void TAECC_ALIGNMENT::BeginUpdate() { ++UpdateCount; }

void TAECC_ALIGNMENT::EndUpdate()
{
    if (UpdateCount > 0)
        --UpdateCount;
    if (UpdateCount == 0 && ChangePending) {
        ChangePending = false;
        NotifyChanged();
    }
}

void TAECC_ALIGNMENT::Changed()
{
    if (UpdateCount <= 0)
        NotifyChanged();
    else
        ChangePending = true;
}

} // namespace ordax
