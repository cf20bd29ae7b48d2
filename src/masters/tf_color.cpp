/*
 * Edits the rows of mcolor, each a numbered colour scheme, on the shared record screen. A sample
 * panel of labels and boxes shows the current row's colours. The sample is repainted from the
 * colour boxes' text on every row move, reset, keystroke and picked colour, so values not yet
 * saved show at once. While a row is being entered or changed, right-clicking a sample part opens
 * a colour dialog for one of its columns. Choosing a scheme moves the single "○" mark with one
 * UPDATE, and done() reloads the scheme and text size for screens opened later.
 */
#include "tf_color.h"

#include "common/common_routines.h"
#include "common/prompter.h"
#include "common/text_routines.h"
#include "common/text_size.h"
#include "common/tf_list.h"
#include "product_list_prints.h"
#include "store/color_columns.h"
#include "store/session.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

namespace {
namespace mc = store::col::mcolor;

// These are the values stored in the 修正 and 選択 columns: "－" marks a locked scheme and "○" the
// scheme in use. Any other text counts as neither.
const QString kLockedMark = QStringLiteral("－");
const QString kChosenMark = QStringLiteral("○");

// The screen's own colours, which do not follow the scheme it edits (0x00BBGGRR).
const quint32 kOwnBrowse = 0xE0FFC1, kOwnNew = 0xFFCEFF, kOwnEdit = 0x80FFFF;

// Sets all three background roles and all three text roles, so the same call colours a label, a
// frame or a line edit. Without autofill, a label or frame would not paint its background.
void paintPart(QWidget *w, const QColor &back, const QColor &text)
{
    QPalette p = w->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(role, back);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel *sampleLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setMargin(4);
    return l;
}
} // namespace

// qryFind_ is a second dataset used only by the find list, so a search does not move the screen's
// own query.
TfColor::TfColor(QWidget *parent)
    : RecordScreen(QStringLiteral("カラー設定"), QStringLiteral("SELECT * FROM mcolor ORDER BY 色no"), parent),
      qryFind_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfColor"));
    setProperty("ownColors", true);
    qryFind_->setObjectName(QStringLiteral("qryFind"));
    addNavigator();

    // The scheme's number, name and marks, then each colour beside its text colour.
    addLineField(QStringLiteral("色No"), mc::number.name(), ImeMode::Off, 0, 0);
    addDisplayField(QStringLiteral("選択"), mc::chosen.name(), 0, 1);
    addLineField(QStringLiteral("配色名"), mc::name.name(), ImeMode::Hiragana, 1, 0);
    addDisplayField(QStringLiteral("修正"), mc::locked.name(), 1, 1);
    const QList<store::ColorColumn> colours = store::colorValueColumns();
    // Colour boxes are laid out two to a row from row 2, in colorValueColumns order: i=4 goes to
    // row 4, column 0. textEdited fires on the user's typing, not on values set into the box from
    // code.
    for (int i = 0; i < colours.size(); ++i) {
        const QString name = colours.at(i).name();
        QLineEdit *e = addLineField(name, name, ImeMode::Off, 2 + i / 2, i % 2);
        connect(e, &QLineEdit::textEdited, this, &TfColor::refreshSample);
    }

    // The sample: the current row's colours on the parts of a screen.
    sample_ = new QGroupBox(QStringLiteral("サンプル画面"), this);
    sample_->setProperty("ownColors", true);
    auto *sv = new QVBoxLayout(sample_);
    auto *modes = new QHBoxLayout;
    modeBrowse_ = sampleLabel(QStringLiteral("参照"), sample_);
    modeEdit_ = sampleLabel(QStringLiteral("修正"), sample_);
    modeNew_ = sampleLabel(QStringLiteral("新規"), sample_);
    for (QLabel *l : {modeBrowse_, modeEdit_, modeNew_})
        modes->addWidget(l);
    sv->addLayout(modes);
    surface_ = new QFrame(sample_);
    surface_->setFrameShape(QFrame::Panel);
    auto *surfaceLayout = new QVBoxLayout(surface_);
    surfaceLabel_ = new QLabel(QStringLiteral("表面"), surface_);
    editableBox_ = new QLineEdit(QStringLiteral("編集可能"), surface_);
    readOnlyBox_ = new QLineEdit(QStringLiteral("編集不可"), surface_);
    readOnlyBox_->setReadOnly(true);
    for (QLineEdit *e : {editableBox_, readOnlyBox_}) {
        e->setFocusPolicy(Qt::NoFocus);
        e->setReadOnly(true);   // a sample: nothing is typed here
    }
    selectionLine_ = sampleLabel(QStringLiteral("明細選択色"), surface_);
    surfaceLayout->addWidget(surfaceLabel_);
    surfaceLayout->addWidget(editableBox_);
    surfaceLayout->addWidget(readOnlyBox_);
    surfaceLayout->addWidget(selectionLine_);
    sv->addWidget(surface_);
    // Each part is registered with the columns its right-click offers. The selection line offers
    // only its background, because refreshSample gives it the read-only text colour.
    samplePart(modeBrowse_, {mc::browse.name(), mc::browseText.name()});
    samplePart(modeEdit_, {mc::editMode.name(), mc::editModeText.name()});
    samplePart(modeNew_, {mc::newMode.name(), mc::newModeText.name()});
    samplePart(surface_, {mc::surface.name(), mc::surfaceText.name()});
    samplePart(surfaceLabel_, {mc::surface.name(), mc::surfaceText.name()});
    samplePart(editableBox_, {mc::editable.name(), mc::editableText.name()});
    samplePart(readOnlyBox_, {mc::readOnly.name(), mc::readOnlyText.name()});
    samplePart(selectionLine_, {mc::lineSelection.name()});
    hint_ = new QLabel(QStringLiteral("サンプル画面　修正は各部で右クリック！"), sample_);
    sv->addWidget(hint_);
    sv->addStretch();
    // The sample sits in column 4 across nine rows, beside the colour boxes.
    formLayout()->addWidget(sample_, 0, 4, 9, 1);

    // The size of the screens' text, for this installation.
    auto *sizeRow = new QHBoxLayout;
    auto *sizeLabel = new QLabel(QStringLiteral("文字の大きさ"), this);
    textSize_ = new QComboBox(this);
    textSize_->setObjectName(QStringLiteral("文字の大きさ"));
    textSize_->addItems(TextSizeNames());
    textSize_->setProperty("ownColors", true);
    sizeLabel->setBuddy(textSize_);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(textSize_);
    sizeRow->addWidget(new QLabel(QStringLiteral("（次に開く画面から）"), this));
    sizeRow->addStretch();
    bodyLayout()->addLayout(sizeRow);
    // activated fires only on the user's choice, so setting the index in showEvent does not store
    // a size.
    connect(textSize_, &QComboBox::activated, this, &TfColor::chooseTextSize);

    const QString rec = QStringLiteral("レコード&R");
    addCommand(rec, QStringLiteral("複写"), QKeySequence(), InBrowse, [this] { doCopy(); });
    addCommand(rec, QStringLiteral("選択"), QKeySequence(), InBrowse, [this] { doChoose(); });
    // This is the single list that masterListPrints gives for mcolor.
    addCommand(QStringLiteral("印刷&P"), QStringLiteral("一覧表印刷"), QKeySequence(), InBrowse,
               [] { showMasterList(masterListPrints(QStringLiteral("mcolor")).first()); }, false);
    // Shown by Shift+Ctrl+F1 only.
    lockButton_ = new QPushButton(QStringLiteral("修正可／不可"), this);
    lockButton_->setFocusPolicy(Qt::NoFocus);
    lockButton_->hide();
    bodyLayout()->addWidget(lockButton_, 0, Qt::AlignLeft);
    connect(lockButton_, &QPushButton::clicked, this, [this] { doToggleLock(); });

    // The grid shows the four key columns, then every colour column at width 10. The name column
    // takes the spare width.
    QList<store::DatasetModel::Column> columns{{mc::number.name(), mc::number.name(), 4},
                                               {mc::chosen.name(), mc::chosen.name(), 4},
                                               {mc::locked.name(), mc::locked.name(), 4},
                                               {mc::name.name(), mc::name.name(), 20}};
    for (const store::ColorColumn &c : colours)
        columns.append({c.name(), c.name(), 10});
    addGrid(columns);
    grid()->setStretchColumn(mc::name.name());
    // Activating a row in browse mode asks whether to make it the scheme in use.
    connect(grid(), &DataGrid::activatedRow, this, [this] {
        if (mode() == ModeBrowse)
            doChoose();
    });
    // These connections make the sample follow the current row and any reopening of the query.
    connect(&query(), &store::Dataset::currentChanged, this, &TfColor::refreshSample);
    connect(&query(), &store::Dataset::reset, this, &TfColor::refreshSample);
    resize(1000, 700);
    setMode(ModeBrowse);
}

QWidget *TfColor::samplePart(QWidget *part, const QStringList &columns)
{
    part->setProperty("ownColors", true);
    // The custom policy makes a right-click emit a point in the part's own coordinates, which is
    // why mapToGlobal is applied before the menu opens.
    part->setContextMenuPolicy(Qt::CustomContextMenu);
    partColumns_.insert(part, columns);
    connect(part, &QWidget::customContextMenuRequested, this,
            [this, part](const QPoint &p) { sampleMenu(part, part->mapToGlobal(p)); });
    return part;
}

void TfColor::sampleMenu(QWidget *part, const QPoint &globalPos)
{
    if (mode() == ModeBrowse)
        return;    // colours are picked while a scheme is entered or changed
    // Each action's text is a column name, and it is read back below as the column to change.
    QMenu menu(this);
    for (const QString &column : partColumns_.value(part))
        menu.addAction(column);
    QAction *chosen = menu.exec(globalPos);
    if (!chosen)
        return;
    const QString column = chosen->text();
    // The dialog starts from the column's stored colour, resolved against the application palette.
    // A cancelled dialog returns an invalid colour, and then nothing changes.
    const QColor start = ResolveColorValue(ColorValueFromText(query().field(column).asString()), QApplication::palette());
    const QColor picked = QColorDialog::getColor(start, this, column);
    if (picked.isValid())
        setColumnColor(column, picked);
}

void TfColor::setColumnColor(const QString &column, const QColor &color)
{
    // Only acts while a row is being entered or changed.
    if (mode() == ModeBrowse || !query().isEditing())
        return;
    query().field(column).setString(ColorValueText(ColorValueOf(color)));
    // The boxes are reloaded from the record before repainting, because the sample reads the boxes
    // and not the record. Without load() it would still show the old colour.
    binder().load();
    refreshSample();
}

// Reads the colour boxes rather than the stored row, so typed but unposted values are what the
// sample and the contrast check see. Slot i follows colorValueColumns order, and a missing box
// counts as empty text.
SchemeValues TfColor::shownValues() const
{
    SchemeValues v{};
    const QList<store::ColorColumn> colours = store::colorValueColumns();
    for (int i = 0; i < colours.size(); ++i) {
        auto *e = qobject_cast<QLineEdit *>(fieldWidget(colours.at(i).name()));
        v[size_t(i)] = ColorValueFromText(e ? e->text() : QString());
    }
    return v;
}

void TfColor::refreshSample()
{
    // Calls can arrive before the sample panel is built. Until then there is nothing to paint.
    if (!sample_)
        return;
    const ColorScheme s = ResolveScheme(shownValues(), QApplication::palette());
    paintPart(modeBrowse_, s.browse, s.browseText);
    paintPart(modeEdit_, s.editMode, s.editModeText);
    paintPart(modeNew_, s.newMode, s.newModeText);
    paintPart(surface_, s.surface, s.surfaceText);
    paintPart(surfaceLabel_, s.surface, s.surfaceText);
    paintPart(editableBox_, s.editable, s.editableText);
    paintPart(readOnlyBox_, s.readOnly, s.readOnlyText);
    // The selection line has only a background column, so it borrows the read-only text colour.
    paintPart(selectionLine_, s.lineSelection, s.readOnlyText);
}

void TfColor::applyModeColors(int mode)
{
    // Fixed colours: window-coloured boxes that can be typed in, button face otherwise.
    ColorScheme own = ResolveScheme(DefaultSchemeValues(), QApplication::palette());
    ApplyScreenColors(this, mode != ModeBrowse, own);
    // Browse, new and edit each get their own fixed label colour; for example, edit shows "修正" on
    // kOwnEdit. Any other mode leaves the label unchanged. The hint shows only outside browse, the
    // only time right-click does anything.
    const quint32 back = mode == ModeNew ? kOwnNew : mode == ModeEdit ? kOwnEdit : kOwnBrowse;
    if (mode == ModeBrowse || mode == ModeNew || mode == ModeEdit) {
        modeLabel()->setText(mode == ModeNew ? QStringLiteral("新規") : mode == ModeEdit ? QStringLiteral("修正")
                                                                                         : QStringLiteral("参照"));
        paintPart(modeLabel(), ResolveColorValue(back, palette()), ResolveColorValue(kSystemWindowText, palette()));
    }
    if (hint_)
        hint_->setVisible(mode != ModeBrowse);
    refreshSample();
}

void TfColor::openList()
{
    // Closing first makes open() read the table again.
    query().close();
    query().open();
    // The scheme in use, when one is.
    LocateExact(query(), mc::chosen.name(), kChosenMark);
    refreshSample();
}

void TfColor::showEvent(QShowEvent *event)
{
    RecordScreen::showEvent(event);
    // A spontaneous show, such as a restore from minimised, leaves the lock button and the text
    // size box as the user left them.
    if (event->spontaneous())
        return;
    // The lock button is hidden again on every programmatic show, so it must be called up again
    // with the key each time.
    lockButton_->hide();
    // The box shows the stored size each time the screen is opened.
    textSize_->setCurrentIndex(TextSizeIndexOf(StoredTextSizePercent()));
}

void TfColor::done(int result)
{
    RecordScreen::done(result);
    // The chosen scheme and text size for the screens opened from now on.
    LoadColorScheme();
    ApplyTextSize();
}

void TfColor::keyPressEvent(QKeyEvent *event)
{
    // Shift and Ctrl must be held and Alt must not be; other modifiers are masked out.
    if (event->key() == Qt::Key_F1 &&
        (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
            (Qt::ShiftModifier | Qt::ControlModifier)) {
        lockButton_->show();
        event->accept();
        return;
    }
    RecordScreen::keyPressEvent(event);
}

bool TfColor::refuseLocked()
{
    // An empty dataset, or any mark other than "－", lets the edit or delete go ahead. A locked row
    // is refused with a message.
    if (query().isEmpty() || query().field(mc::locked.name()).asString() != kLockedMark)
        return false;
    ShowInfo(QStringLiteral("このデータは削除、修正できません"));
    return true;
}

// Edit and delete share the same lock check.
bool TfColor::canEdit() { return !refuseLocked(); }

bool TfColor::canDelete() { return !refuseLocked(); }

bool TfColor::checkBeforePost()
{
    // A blank number stops the post and puts the cursor in its box.
    if (query().field(mc::number.name()).isBlank()) {
        ShowError(QStringLiteral("色Noを入力してください"));
        if (QWidget *w = fieldWidget(mc::number.name()))
            w->setFocus();
        return false;
    }
    // Text hard to read on its background is named; the user may keep it.
    const QStringList low = LowContrastPairs(shownValues(), QApplication::palette());
    // The contrast check runs on the boxes' values. Answering no stops the post.
    if (!low.isEmpty() &&
        !AskConfirm(QStringLiteral("次の組み合わせは文字が読みにくい色です（コントラスト比 4.5:1 未満）\r") +
                    low.join(u'\r') + QStringLiteral("\rこのまま保存しますか")))
        return false;
    return true;
}

QString TfColor::duplicateMessage() const { return QStringLiteral("色Noが重複していないか確認してください"); }

// Repaints after a post so the sample shows the row as stored.
void TfColor::afterPosted() { refreshSample(); }

void TfColor::doFind()
{
    if (mode() != ModeBrowse)
        return;
    // The find list opens at the current number, or with no starting number when there is no row.
    const QString start = query().isOpen() && !query().isEmpty() ? query().field(mc::number.name()).asString() : QString();
    TfList &list = TfList::instance();
    list.PrepareFindList(*qryFind_, QStringLiteral("SELECT * FROM mcolor ORDER BY 色no"), QStringLiteral("カラー検索"),
                         start, QStringLiteral("色no"));
    // A cancel or an empty result leaves the position unchanged.
    if (list.ShowModal() != TfList::OK || qryFind_->isEmpty())
        return;
    const QString chosen = qryFind_->field(mc::number.name()).asString();
    // The chosen number is read before qryFind_ is closed, and then the screen's own query is
    // moved to it.
    qryFind_->close();
    LocateExact(query(), mc::number.name(), chosen);
}

void TfColor::doChoose()
{
    if (mode() != ModeBrowse || query().isEmpty())
        return;
    const QString number = query().field(mc::number.name()).asString();
    if (!AskConfirm(QStringLiteral("%1 の配色を使用します").arg(query().field(mc::name.name()).asString())))
        return;
    // One statement: the mark moves to this scheme and off every other at once.
    ExecSql(QStringLiteral("UPDATE mcolor SET 選択=CASE WHEN 色No=? THEN ? ELSE '' END"), {number, kChosenMark});
    // Re-reads the list, then returns to the scheme just chosen.
    RefreshKeepPosition(query());
    LocateExact(query(), mc::number.name(), number);
}

void TfColor::doCopy()
{
    if (mode() != ModeBrowse || query().isEmpty())
        return;
    const QString from = query().field(mc::number.name()).asString();
    if (!AskConfirm(QStringLiteral("%1 を複写しますか").arg(query().field(mc::name.name()).asString())))
        return;
    // The source row is read again from the table by its number.
    store::Dataset source(store::Session::data(), QStringLiteral("SELECT * FROM mcolor WHERE 色No=?"));
    source.setParams({from});
    source.open();
    if (source.isEmpty())
        return;
    // The number after the last one (the highest, should a number have been typed out of order).
    int last = 0;
    query().last();
    last = ToIntOrZero(query().field(mc::number.name()).asString());
    // For example, with numbers "9" and "10", text order puts "10" before "9". The last row gives
    // 9 and MAX gives 10, so the new number is 11. A non-numeric last number counts as 0.
    last = qMax(last, store::Session::data().scalar(QStringLiteral("SELECT MAX(CAST(色No AS INTEGER)) FROM mcolor")).toInt());
    if (last + 1 > 99) {
        ShowError(QStringLiteral("色Noが99までうまっているため複写できません"));
        return;
    }
    // Numbers are two digits wide with a leading zero, so a highest number of 7 becomes "08".
    const QString number = QStringLiteral("%1").arg(last + 1, 2, 10, QLatin1Char('0'));
    query().append();
    CopyFieldsByName(query(), source);
    // The copy gets the new number and is neither the scheme in use nor locked.
    query().field(mc::number.name()).setString(number);
    query().field(mc::chosen.name()).setString(QString());
    query().field(mc::locked.name()).setString(QString());
    try {
        // If the post fails, the appended row is cancelled before the error passes on, so the
        // dataset is not left in insert state.
        query().post();
    } catch (...) {
        query().cancel();
        throw;
    }
    LocateExact(query(), mc::number.name(), number);
    refreshSample();
    ShowInfo(QStringLiteral("色No:%1 に複写しました").arg(number));
}

void TfColor::doToggleLock()
{
    if (mode() != ModeBrowse || query().isEmpty())
        return;
    if (!AskConfirm(QStringLiteral("データ修正 可/不可 設定")))
        return;
    // Flips the mark between "－" and empty.
    const bool locked = query().field(mc::locked.name()).asString() == kLockedMark;
    query().edit();
    query().field(mc::locked.name()).setString(locked ? QString() : kLockedMark);
    try {
        // As in doCopy, a failed post cancels the edit and rethrows.
        query().post();
    } catch (...) {
        query().cancel();
        throw;
    }
}

void TfColor::chooseTextSize(int index)
{
    // If storing fails, the box goes back to the size the file still holds. Otherwise it is set to
    // the index of the stored percent.
    const int percent = TextSizePercent(index);
    if (!StoreTextSizePercent(percent))
        textSize_->setCurrentIndex(TextSizeIndexOf(StoredTextSizePercent()));   // the file kept the old size
    else
        textSize_->setCurrentIndex(TextSizeIndexOf(percent));
}

} // namespace minori
