#include "core/render/UCADColorBooks.h"

#include "platform/Exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ordax {
namespace {

std::string Entry(const std::string& name, const std::string& red, const std::string& green = "0",
                  const std::string& blue = "0")
{
    return "<colorEntry><colorName>" + name + "</colorName><RGB8><red>" + red + "</red><green>" + green +
           "</green><blue>" + blue + "</blue></RGB8></colorEntry>";
}

class ColorBookFiles : public ::testing::Test {
protected:
    std::string Write(const std::string& folder, const std::string& fileName, const std::string& content)
    {
        QDir().mkpath(QString::fromStdString(Root(folder)));
        const std::string path = Root(folder) + "/" + fileName;
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        return path;
    }
    std::string Root(const std::string& folder) const { return Temp.path().toStdString() + "/" + folder; }
    static std::string Book(const std::string& name, const std::string& pages)
    {
        return "<?xml version=\"1.0\"?><colorBook>" + (name.empty() ? "" : "<bookName> " + name + " </bookName>") +
               pages + "</colorBook>";
    }

    QTemporaryDir Temp;
    TColorBookList Books;
};

TEST_F(ColorBookFiles, PagesKeepValidEntriesAndCountTheSkippedOnes)
{
    const std::string pages = "<colorPage>" + Entry(" Sand ", "250", "200", "100") + Entry("Clay", "200") +
                              Entry("Moss", "0", "128") + "</colorPage><colorPage>" + Entry("Slate", "90") +
                              "<colorEntry><colorName>Nameless RGB</colorName></colorEntry></colorPage>";
    Books.LoadBookFile(Write("a", "earth.acb", Book("Earth", pages)));
    ASSERT_EQ(Books.Count(), 1);
    const TColorBook* book = Books.GetBook(0);
    EXPECT_EQ(book->BookName, "Earth");
    EXPECT_EQ(book->PageCount, 2);
    EXPECT_EQ(book->SkippedCount, 1);
    ASSERT_EQ(book->EntryCount(), 4);
    const int32_t pagesOf[] = {0, 0, 0, 1};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(book->GetEntry(i).Page, pagesOf[i]);
    EXPECT_EQ(book->GetEntry(0).Name, "Sand");
    EXPECT_EQ(book->GetEntry(0).Color, 250 | (200 << 8) | (100 << 16));
    EXPECT_THROW(book->GetEntry(4), Exception);
}

TEST_F(ColorBookFiles, BadColourBytesAreSkipped)
{
    const std::string pages = "<colorPage>" + Entry("A", "256") + Entry("B", "-1") + Entry("C", "x") +
                              Entry("D", "") + Entry("", "1") + Entry("Ok", " 7 ") + "</colorPage>";
    Books.LoadBookFile(Write("a", "b.acb", Book("B", pages)));
    ASSERT_EQ(Books.Count(), 1);
    EXPECT_EQ(Books.GetBook(0)->SkippedCount, 5);
    EXPECT_EQ(Books.GetBook(0)->GetEntry(0).Color, 7);
}

TEST_F(ColorBookFiles, ElementNamesIgnoreCaseAndANamelessBookTakesItsFileName)
{
    const std::string content = "<COLORBOOK><ColorPage><COLORENTRY><COLORNAME>Red</COLORNAME><rgb8><RED>255</RED>"
                                "<Green>0</Green><BLUE>0</BLUE></rgb8></COLORENTRY></ColorPage></COLORBOOK>";
    Books.LoadBookFile(Write("a", "Site Colours.acb", content));
    ASSERT_EQ(Books.Count(), 1);
    EXPECT_EQ(Books.GetBook(0)->BookName, "Site Colours");
    EXPECT_EQ(Books.GetBook(0)->GetEntry(0).Color, 255);
}

TEST_F(ColorBookFiles, BrokenForeignEmptyAndMissingFilesAreSkipped)
{
    Books.LoadBookFile(Write("a", "broken.acb", "<colorBook><colorPage>"));
    Books.LoadBookFile(Write("a", "foreign.acb", "<palette>" + Entry("A", "1") + "</palette>"));
    Books.LoadBookFile(Write("a", "empty.acb", Book("Empty", "<colorPage></colorPage>")));
    Books.LoadBookFile(Write("a", "garbage.acb", std::string("\0\xff\x01<", 4)));
    Books.LoadBookFile(Root("a") + "/missing.acb");
    EXPECT_EQ(Books.Count(), 0);
}

TEST_F(ColorBookFiles, TheFirstBookOfANameWins)
{
    const auto one = [](const std::string& colour) { return "<colorPage>" + Entry(colour, "1") + "</colorPage>"; };
    Write("support", "b.acb", Book("Shared", one("FromSupportB")));
    Write("support", "A.acb", Book("shared", one("FromSupportA")));
    Write("support", "notes.txt", "not a book");
    Write("program", "c.ACB", Book("Shared", one("FromProgram")));
    Write("program", "d.acb", Book("Own", one("Only")));
    Books.LoadFolders({Root("support"), Root("nowhere"), Root("program")});
    ASSERT_EQ(Books.Count(), 2);
    EXPECT_EQ(Books.GetBook(0)->GetEntry(0).Name, "FromSupportA") << "paths sorted ignoring case";
    EXPECT_EQ(Books.GetBook(1)->BookName, "Own");
    EXPECT_EQ(Books.FindBook(" SHARED "), Books.GetBook(0));
    EXPECT_EQ(Books.FindBook("Other"), nullptr);
}

TEST_F(ColorBookFiles, BookColourTextsSplitAtTheFirstDollar)
{
    Write("books", "x.acb",
          Book("Earth", "<colorPage>" + Entry("Sand", "9") + Entry("Price $5", "5") + "</colorPage>"));
    ColorBooks().LoadFolders({Root("books")});
    struct Case {
        const char* text;
        bool ok;
        TColor color;
    };
    const Case cases[] = {
        {"Earth$Sand", true, 9},       {" earth $ SAND ", true, 9}, {"Earth$Price $5", true, 5},
        {"$Sand", false, ColorBookNoColor}, {"Earth$", false, ColorBookNoColor}, {"EarthSand", false, ColorBookNoColor},
        {"Earth$Clay", false, ColorBookNoColor}, {"Sky$Sand", false, ColorBookNoColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TColor color = 0;
        std::string book;
        std::string colour;
        EXPECT_EQ(ParseBookColorText(c.text, color, book, colour), c.ok);
        EXPECT_EQ(color, c.color);
        if (c.ok) {
            EXPECT_EQ(book, "Earth");
        }
    }
    TColor color = 0;
    EXPECT_TRUE(LookupBookColor("EARTH", "sand", color));
    EXPECT_EQ(color, 9);
    EXPECT_FALSE(LookupBookColor("Sky", "Sand", color));
    EXPECT_EQ(color, ColorBookNoColor);
    EXPECT_EQ(MakeBookColorText("Earth", "Sand"), "Earth$Sand");
    ColorBooks().Clear();
}

} // namespace
} // namespace ordax
