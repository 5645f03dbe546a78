// File filters as the file dialogs are given them, written as Qt reads them.

#include "platform/UDialogService.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(DialogFilters, BarSeparatedPairsBecomeQtFilters)
{
    EXPECT_EQ(QtFileFilter("Ordax Drawing (*.znz)|*.znz|Ordax Drawings (*.znz;*.znxml)|*.znz;*.znxml|All Files (*.*)|*.*"),
              "Ordax Drawing (*.znz);;Ordax Drawings (*.znz *.znxml);;All Files (*.*)");
    EXPECT_EQ(QtFileFilter("Plain|*.txt"), "Plain (*.txt)");
    EXPECT_EQ(QtFileFilter(""), "");
    EXPECT_EQ(QtFileFilter("Lonely description"), "") << "a description without patterns is dropped";
}

} // namespace
} // namespace ordax
