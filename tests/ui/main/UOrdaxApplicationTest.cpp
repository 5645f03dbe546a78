// An exception that would leave an event handler is shown in the error box
// and goes no further.

#include "ui/main/UOrdaxApplication.h"

#include "platform/Exception.h"
#include "support/ScriptedDialogs.h"
#include "ui/main/UStartup.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>

namespace ordax {
namespace {

TEST(EventLoopGuard, EscapingExceptionIsShownAndStopsThere)
{
    test::TScriptedDialogs dialogs;
    EXPECT_FALSE(DeliverGuarded([]() -> bool { throw Exception("The file is locked by another user."); }));
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Caption, "Error");
    EXPECT_EQ(dialogs.Messages[0].Text, "The file is locked by another user.");
    EXPECT_EQ(dialogs.Messages[0].Type, mtError);
    EXPECT_TRUE(DeliverGuarded([] { return true; }));
    EXPECT_EQ(dialogs.Messages.size(), 1u);
}

// A locale that writes numbers the way much of Europe does.
struct TCommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
};

TEST(NumberFormat, PointStaysTheDecimalSeparatorWhateverTheLocale)
{
    const std::locale savedGlobal = std::locale::global(std::locale(std::locale::classic(), new TCommaDecimals));
    const QLocale savedQt;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::ostringstream before;
    before << 2.25;
    ASSERT_EQ(before.str(), "2,25") << "the comma locale is in force";
    FixNumberFormat();
    std::ostringstream after;
    after << 2.25;
    EXPECT_EQ(after.str(), "2.25");
    EXPECT_EQ(QLocale().decimalPoint(), ".");
    EXPECT_EQ(QLocale().toString(1.5), "1.5");
    std::locale::global(savedGlobal);
    QLocale::setDefault(savedQt);
}

} // namespace
} // namespace ordax
