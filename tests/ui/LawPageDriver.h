#pragma once

// Drives a page of the later laws as a user does, through its controls found
// by name, and reads back what it shows.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <QTest>

#include <ostream>

// Readable failures for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class TLawPageDriver
{
public:
    explicit TLawPageDriver(QWidget* page) : page(page) {}

    template <class T> T* Find(const char* name) const
    {
        T* w = page->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(name); }
    QString Text(const char* name) const { return Find<QLabel>(name)->text(); }
    QString Box(const char* name) const { return Edit(name)->text(); }

    // Overwrites a box as a user does: select what is there and type.
    void Type(const char* box, const QString& text) const
    {
        QLineEdit* edit = Edit(box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    void Click(const char* name) const
    {
        QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton);
    }

    void Choose(const char* combo, const QString& item) const
    {
        QComboBox* box = Find<QComboBox>(combo);
        const int index = box->findText(item);
        ASSERT_GE(index, 0) << combo << " has no " << item.toStdString();
        box->setCurrentIndex(index);
    }

    QTableWidget* Table() const { return Find<QTableWidget>("GrdMonths"); }

    // The headings without the line breaks that fit them into the table.
    QStringList Headings() const
    {
        QStringList headings;
        for (int c = 0; c < Table()->columnCount(); ++c)
            headings << Table()->horizontalHeaderItem(c)->text().remove(u'\n');
        return headings;
    }

    QString Cell(int row, const QString& heading) const
    {
        const int column = static_cast<int>(Headings().indexOf(heading));
        EXPECT_GE(column, 0) << heading.toStdString();
        const QTableWidgetItem* item = Table()->item(row, column);
        return item ? item->text() : QString();
    }

    QStringList Column(const QString& heading) const
    {
        QStringList cells;
        for (int r = 0; r < Table()->rowCount(); ++r)
            cells << Cell(r, heading);
        return cells;
    }

    // Types into a cell's editor, as a double click opens it, and lets Enter
    // take the text.
    void EditCell(int row, const QString& heading, const QString& text) const
    {
        QTableWidget* table = Table();
        const int column = static_cast<int>(Headings().indexOf(heading));
        ASSERT_GE(column, 0) << heading.toStdString();
        table->setFocus();
        table->setCurrentCell(row, column);
        table->editItem(table->item(row, column));
        // Editors closed before linger, hidden, until deleted.
        QLineEdit* editor = nullptr;
        for (QLineEdit* open : table->viewport()->findChildren<QLineEdit*>())
            if (open->isVisible())
                editor = open;
        ASSERT_NE(editor, nullptr) << "no editor opened in row " << row;
        editor->setFocus();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view takes the text after the key, from its event queue.
        QCoreApplication::processEvents();
    }

    QWidget* page;
};
