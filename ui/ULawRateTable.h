#pragma once

#include <QWidget>

#include <memory>

namespace LawPageForms {
struct TRateTableForm;
}

// The rate table of a later law's page, drawn like the 2011 pages' picture of
// theirs (title strip, two heading rows, levels in alternate colours) from
// the law's own figures, so it follows the rules table rather than an image.
class TLawRateTable : public QWidget
{
    Q_OBJECT

public:
    explicit TLawRateTable(QWidget* parent = nullptr);
    ~TLawRateTable() override;

    void SetForm(const LawPageForms::TRateTableForm& form);
    // What it shows; nothing before SetForm.
    const LawPageForms::TRateTableForm* Form() const { return form.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<LawPageForms::TRateTableForm> form;
};
