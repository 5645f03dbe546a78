#pragma once

// A property inspector bound to a test drawing, with helpers to select
// objects and to find and edit the inspector's rows as the user would.

#include "core/render/USelectionManager.h"
#include "support/DocumentCanvasTesting.h"
#include "ui/main/UPropertiesInspector.h"
#include "ui/zninspector/zninspector.h"

#include <QApplication>

namespace ordax::test {

class InspectorTest : public DocumentCanvasTest {
protected:
    std::unique_ptr<TCADObjectInspector> Inspector;

    void SetUp() override
    {
        DocumentCanvasTest::SetUp();
        Inspector = std::make_unique<TCADObjectInspector>();
        Inspector->resize(300, 600);
        Canvas.SetObjectInspector(Inspector.get());
    }

    void TearDown() override
    {
        Canvas.SetObjectInspector(nullptr);
        Inspector.reset();
    }

    void Select(const std::vector<TDrawObject*>& objects)
    {
        Canvas.ClearSelection();
        for (TDrawObject* object : objects)
            Canvas.Selection->Add(object);
        Canvas.DoSelectionChanged();
    }

    TZNInspectorRow* Row(const std::string& caption, const std::string& category = "")
    {
        TZNInspectorRows& rows = Inspector->Grid().Rows();
        for (int32_t i = 0; i < rows.Count(); ++i)
            if (rows[i]->Caption() == caption && (category.empty() || rows[i]->Category() == category))
                return rows[i];
        return nullptr;
    }

    // A value committed in the row, as the grid's editors commit one.
    void Commit(TZNInspectorRow* row, const std::string& text)
    {
        ASSERT_NE(row, nullptr);
        row->SetText(text);
        Inspector->Grid().DoRowChange(row);
    }

    // Picks an entry of a list row as the drop-down list does.
    void Pick(TZNInspectorRow* row, const std::string& entry)
    {
        ASSERT_NE(row, nullptr);
        Inspector->FillRowList(*row);
        const int32_t index = row->Items().IndexOf(entry);
        ASSERT_GE(index, 0) << entry;
        row->SetItemIndex(index);
        Inspector->Grid().DoRowChange(row);
    }

    std::vector<std::string> Entries(TZNInspectorRow* row)
    {
        Inspector->FillRowList(*row);
        std::vector<std::string> entries;
        for (const TZNItemList::TEntry& entry : row->Items().Entries())
            entries.push_back(entry.Text);
        return entries;
    }
};

} // namespace ordax::test
