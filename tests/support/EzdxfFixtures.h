#pragma once

// DXF files that ezdxf, an independent DXF library, writes for the DXF
// reader's tests (tests/data/dxf/make_ezdxf_fixtures.py): every release from
// R12 to 2018, "<release>.dxf" in text and "<release>-bin.dxf" in binary form.
// They are written once per test run into a temporary folder.

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

namespace ordax::test {

class TEzdxfFixtures {
public:
    // Empty when the files are there; otherwise why they are not.
    std::string Missing;
    bool PythonMissing = false;

    std::string File(const std::string& name) const
    {
        return FFolder.filePath(QString::fromStdString(name)).toStdString();
    }

    static const TEzdxfFixtures& Get()
    {
        static const TEzdxfFixtures fixtures;
        return fixtures;
    }

private:
    TEzdxfFixtures()
    {
        const QString python = "/usr/bin/python3";
        if (!QFileInfo(python).isExecutable()) {
            PythonMissing = true;
            Missing = "no /usr/bin/python3 to run ezdxf";
            return;
        }
        QProcess process;
        process.start(python, {QString(ORDAX_TEST_DATA_DIR) + "/dxf/make_ezdxf_fixtures.py", FFolder.path()});
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            Missing = "ezdxf did not write the files (is python3-ezdxf installed?): "
                + process.readAllStandardError().toStdString();
    }

    QTemporaryDir FFolder;
};

} // namespace ordax::test

// Skips a test without Python, fails it when ezdxf could not write the files.
#define ORDAX_REQUIRE_EZDXF_FIXTURES()                                                                     \
    do {                                                                                                   \
        const auto& ezdxfFixtures = ::ordax::test::TEzdxfFixtures::Get();                                  \
        if (ezdxfFixtures.PythonMissing)                                                                   \
            GTEST_SKIP() << ezdxfFixtures.Missing;                                                         \
        ASSERT_TRUE(ezdxfFixtures.Missing.empty()) << ezdxfFixtures.Missing;                               \
    } while (false)
