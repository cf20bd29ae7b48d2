/*
 * Builds the modal about dialog as a vertical stack of centred widgets: the product name in a font
 * eight points larger than the default, the version, the postal dictionary date from
 * postalDataDateText(), the program folder from store::Session with native separators, and a
 * default OK button that accepts the dialog. The date and folder labels are kept as members so
 * that dictionaryLine() and folderLine() can hand back exactly the text shown.
 */
#include "about_box.h"

#include "screen_registry.h"
#include "store/session.h"

#include <QDir>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace minori {

TfVersion::TfVersion(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("バージョン"));
    auto *v = new QVBoxLayout(this);
    auto *name = new QLabel(QStringLiteral("実り直送便"), this);
    QFont f = name->font();
    f.setPointSize(f.pointSize() + 8);
    name->setFont(f);
    v->addWidget(name, 0, Qt::AlignHCenter);
    v->addWidget(new QLabel(QStringLiteral("Version　2.30"), this), 0, Qt::AlignHCenter);
    dateLabel_ = new QLabel(QStringLiteral("郵便番号辞書日付 ") + postalDataDateText(), this);
    v->addWidget(dateLabel_, 0, Qt::AlignHCenter);
    folderLabel_ = new QLabel(QStringLiteral("プログラムフォルダー ") +
                                  QDir::toNativeSeparators(store::Session::programFolder()),
                              this);
    // The folder path can be selected with the mouse, so it can be copied out of the dialog.
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(folderLabel_, 0, Qt::AlignHCenter);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(ok, 0, Qt::AlignHCenter);
}

// The label text is returned as built, prefix included, not just the date or the path.
QString TfVersion::dictionaryLine() const { return dateLabel_->text(); }

QString TfVersion::folderLine() const { return folderLabel_->text(); }

} // namespace minori
