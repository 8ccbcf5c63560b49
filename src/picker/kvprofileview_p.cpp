#include "kvprofileview_p.h"

#include "kvprofileallgroup.h"
#include "kvprofilegroup.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "kvprofileitemdelegate.h"
#include "kvprofileitemmodel.h"
#include "kvprofilemodel.h"
#include "kvprofileitem.h"
#include "kvprofilemodelitem.h"
#include "kvprofilenamewidths_p.h"
#include "kvprofilerowpalette_p.h"
#include "kvprofilescrollbarpainter_p.h"

#include "hxresourcemgr.h"

#include "hxautoscrolllistview.h"
#include "hxproductinfo.h"
#include "hxscrollbutton.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyleOptionViewItem>
#include <QSpacerItem>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace KvProfileViewSearch {

// Characters of a search text that are taken literally; the rest of the text
// keeps its regular-expression meaning.
QString escapeSearchText(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('('), QLatin1String("\\("));
    escaped.replace(QLatin1Char(')'), QLatin1String("\\)"));
    escaped.replace(QLatin1Char('*'), QLatin1String("\\*"));
    return escaped.trimmed();
}

QString searchPattern(const QString &fragment)
{
    const QString any = QStringLiteral(".*");
    return fragment.isEmpty() ? any : any + fragment + any;
}

} // namespace KvProfileViewSearch

KvProfileViewAccessible::KvProfileViewAccessible(QWidget *view)
    : QAccessibleWidget(view, QAccessible::Grouping)
{
}

QList<QWidget *> KvProfileViewAccessible::children() const
{
    // The scroll area's viewport and scroll bar frames lie under the form and
    // show nothing of their own.
    QList<QWidget *> widgets;
    for (QObject *object : widget()->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow() && !child->objectName().startsWith(QLatin1String("qt_scrollarea_")))
            widgets.append(child);
    }
    return widgets;
}

int KvProfileViewAccessible::childCount() const
{
    return int(children().size());
}

QAccessibleInterface *KvProfileViewAccessible::child(int index) const
{
    const QList<QWidget *> widgets = children();
    if (index < 0 || index >= widgets.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(widgets.at(index));
}

int KvProfileViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    return int(children().indexOf(qobject_cast<QWidget *>(child->object())));
}

QAccessible::State KvProfileViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (QApplication::focusWidget() != widget())
        state.focused = false;
    return state;
}

namespace {

QAccessibleInterface *profileViewAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("KvProfileView") && object && object->isWidgetType())
        return new KvProfileViewAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void KvProfileViewAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(profileViewAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

namespace {

// The text a search pattern looks for when it is ".*" + text + ".*" and the
// text holds printable ASCII only, with no expression syntax but the escaped
// "(", ")" and "*". For such a text a case-insensitive expression and a
// case-insensitive search for the text match the same names: both compare
// letter by letter with the same case folding (Kelvin sign and long s
// included), which a check over every code point confirms for each ASCII
// character in both Qt versions built.
bool literalOfPattern(const QString &pattern, QString *literal)
{
    const QLatin1String any(".*");
    if (pattern.size() <= 4 || !pattern.startsWith(any) || !pattern.endsWith(any))
        return false;
    const QStringView middle = QStringView(pattern).mid(2, pattern.size() - 4);
    const char *const syntax = "\\^$.|?+*()[]{}";
    QString text;
    text.reserve(middle.size());
    for (qsizetype i = 0; i < middle.size(); ++i) {
        QChar c = middle.at(i);
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= middle.size())
                return false;
            c = middle.at(++i);
            if (c != QLatin1Char('(') && c != QLatin1Char(')') && c != QLatin1Char('*'))
                return false;
        } else if (std::strchr(syntax, c.toLatin1())) {
            return false;
        }
        text.append(c);
    }
    *literal = text;
    return !text.isEmpty();
}

// A name's letter as the case-insensitive comparison with ASCII sees it: ASCII
// letters in lower case, the two other code points that fold to an ASCII
// letter (KELVIN SIGN to k, LATIN SMALL LETTER LONG S to s) as that letter,
// anything else as a value no ASCII character has.
inline char16_t foldedForAscii(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
    if (u == 0x212a)
        return u'k';
    if (u == 0x017f)
        return u's';
    return 0xffff;
}

// Whether name contains folded (ASCII, lower case) in any letter case.
bool containsFolded(QStringView name, QStringView folded)
{
    const qsizetype n = name.size();
    const qsizetype m = folded.size();
    if (m == 0 || m > n)
        return m == 0;
    const char16_t first = folded.at(0).unicode();
    for (qsizetype i = 0; i + m <= n; ++i) {
        if (foldedForAscii(name.at(i)) != first)
            continue;
        qsizetype j = 1;
        while (j < m && foldedForAscii(name.at(i + j)) == folded.at(j).unicode())
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

} // namespace

KvProfileSearchProxy::KvProfileSearchProxy(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // The names are the only column; set once, as every change re-filters.
    setFilterKeyColumn(0);
}

KvProfileSearchProxy::~KvProfileSearchProxy() = default;

void KvProfileSearchProxy::setSearchPattern(const QString &pattern)
{
    // ".*" alone matches every name: no need to look at any.
    const QString effective = pattern == QLatin1String(".*") ? QString() : pattern;
    if (effective == m_pattern)
        return;
    m_pattern = effective;
    m_expression = QRegularExpression(m_pattern, QRegularExpression::CaseInsensitiveOption);
    QString literal;
    m_literal = literalOfPattern(m_pattern, &literal);
    if (m_literal) {
        m_folded = literal.toLower();
    } else if (!m_expression.isValid()) {
        // A pattern that does not compile filters out every row, without a
        // warning for each.
        m_expression.setPattern(QStringLiteral("(?!)"));
    }
    invalidate();
}

void KvProfileSearchProxy::setSourceModel(QAbstractItemModel *source)
{
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    // Connected before the proxy's own handlers, which filter the changed
    // rows at once and must not read names from before the change.
    if (source) {
        const auto drop = [this] { m_namesValid = false; };
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, drop);
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, drop);
        connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, drop);
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, drop);
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, drop);
        connect(source, &QAbstractItemModel::dataChanged, this, drop);
    }
    m_namesValid = false;
    QSortFilterProxyModel::setSourceModel(source);
}

void KvProfileSearchProxy::refilter()
{
    m_namesValid = false;
    if (!m_pattern.isEmpty())
        invalidate();
}

const QString *KvProfileSearchProxy::cachedName(int sourceRow) const
{
    const auto *flat = qobject_cast<const KvProfileItemModel *>(sourceModel());
    const KvProfileModel *catalogue = flat ? flat->model() : nullptr;
    if (!catalogue)
        return nullptr;
    // Names follow the language and renames, which raise the catalogue's name revision.
    if (!m_namesValid || m_namesRevision != catalogue->nameRevision()) {
        const int rows = flat->rowCount();
        m_names.clear();
        m_names.reserve(rows);
        m_namesValidUtf16.assign(size_t(rows), true);
        for (int row = 0; row < rows; ++row) {
            const KvProfileModelItem *node = flat->nodeAt(row);
            m_names.append(node ? node->name() : QString());
            m_namesValidUtf16[size_t(row)] = QStringView(m_names.last()).isValidUtf16();
        }
        m_namesRevision = catalogue->nameRevision();
        m_namesValid = true;
    }
    if (sourceRow < 0 || sourceRow >= m_names.size())
        return nullptr;
    return &m_names.at(sourceRow);
}

bool KvProfileSearchProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_pattern.isEmpty())
        return true;
    // The list's display text is the node's name; read it from the names
    // kept side by side rather than through an index and a variant per row.
    if (!sourceParent.isValid()) {
        if (const QString *name = cachedName(sourceRow))
            return matches(*name, m_namesValidUtf16[size_t(sourceRow)]);
    }
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const QString name = sourceModel()->data(index, Qt::DisplayRole).toString();
    return matches(name, QStringView(name).isValidUtf16());
}

bool KvProfileSearchProxy::matches(const QString &name, bool validUtf16) const
{
    // The plain search saves the expression's per-call setup, several times
    // the cost of the comparison for names of a few dozen letters.
    if (m_literal && validUtf16)
        return containsFolded(name, m_folded);
    return m_expression.match(name).hasMatch();
}

namespace {

int internalIdOf(const QModelIndex &index)
{
    return static_cast<int>(static_cast<quint32>(index.internalId()));
}

QVBoxLayout *newVBox(QWidget *owner, const char *name)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QHBoxLayout *newHBox(QWidget *owner, const char *name)
{
    auto *layout = new QHBoxLayout(owner);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

HxScrollButton *newScrollButton(QWidget *parent, const char *name, Qt::ArrowType direction)
{
    auto *button = new HxScrollButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowDirection(direction);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Pointer aids: the lists scroll from the keyboard themselves, and a
    // button with focus would show no focus mark.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

HxAutoScrollListView *newList(QWidget *parent, const char *name)
{
    auto *list = new HxAutoScrollListView(parent);
    list->setObjectName(QLatin1String(name));
    list->setMinimumSize(0, 0);
    list->setFrameShape(QFrame::NoFrame);
    list->setMouseTracking(true);
    // Rows elide their texts, so sideways scrolling never shows anything more.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

} // namespace


void KvProfileView::Private::setupUi(KvProfileView *view)
{
    if (view->objectName().isEmpty())
        view->setObjectName(QStringLiteral("KvProfileView"));
    view->resize(449, 362);
    view->setMinimumSize(449, 362);

    horizontalLayout_2 = newHBox(view, "horizontalLayout_2");

    splitter = new QSplitter(view);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setOrientation(Qt::Horizontal);
    splitter->setHandleWidth(3);
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    horizontalLayout_2->addWidget(splitter);

    layoutWidget = new QWidget(splitter);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    verticalLayout_3 = newVBox(layoutWidget, "verticalLayout_3");

    frmLstGroup = new QFrame(layoutWidget);
    frmLstGroup->setObjectName(QStringLiteral("frmLstGroup"));
    frmLstGroup->setMinimumWidth(180);
    frmLstGroup->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    verticalLayout_4 = newVBox(frmLstGroup, "verticalLayout_4");
    btnLstGroupUp = newScrollButton(frmLstGroup, "btnLstGroupUp", Qt::UpArrow);
    verticalLayout_4->addWidget(btnLstGroupUp);
    scrollMapLeft = new QFrame(frmLstGroup);
    scrollMapLeft->setObjectName(QStringLiteral("scrollMapLeft"));
    verticalLayout_2 = newVBox(scrollMapLeft, "verticalLayout_2");
    lstGroup = newList(scrollMapLeft, "lstGroup");
    verticalLayout_2->addWidget(lstGroup);
    verticalLayout_4->addWidget(scrollMapLeft);
    btnLstGroupDown = newScrollButton(frmLstGroup, "btnLstGroupDown", Qt::DownArrow);
    verticalLayout_4->addWidget(btnLstGroupDown);
    verticalLayout_3->addWidget(frmLstGroup);

    frmSearch = new QFrame(layoutWidget);
    frmSearch->setObjectName(QStringLiteral("frmSearch"));
    horizontalLayout = newHBox(frmSearch, "horizontalLayout");
    editSearch = new QLineEdit(frmSearch);
    editSearch->setObjectName(QStringLiteral("editSearch"));
    horizontalLayout->addWidget(editSearch);
    btnCleanSearch = new QToolButton(frmSearch);
    btnCleanSearch->setObjectName(QStringLiteral("btnCleanSearch"));
    btnCleanSearch->setText(QString());
    btnCleanSearch->setIcon(view->style()->standardIcon(QStyle::SP_LineEditClearButton, nullptr, btnCleanSearch));
    // The search text is cleared from the keyboard in the field itself; Tab goes on to the groups.
    btnCleanSearch->setFocusPolicy(Qt::NoFocus);
    horizontalLayout->addWidget(btnCleanSearch);
    verticalLayout_3->addWidget(frmSearch);

    frmLstItem = new QFrame(splitter);
    frmLstItem->setObjectName(QStringLiteral("frmLstItem"));
    frmLstItem->setMinimumWidth(260);
    frmLstItem->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    verticalLayout_5 = newVBox(frmLstItem, "verticalLayout_5");
    btnLstItemUp = newScrollButton(frmLstItem, "btnLstItemUp", Qt::UpArrow);
    verticalLayout_5->addWidget(btnLstItemUp);
    scrollMapRight = new QFrame(frmLstItem);
    scrollMapRight->setObjectName(QStringLiteral("scrollMapRight"));
    verticalLayout = newVBox(scrollMapRight, "verticalLayout");
    lstItem = newList(scrollMapRight, "lstItem");
    verticalLayout->addWidget(lstItem);
    verticalLayout_5->addWidget(scrollMapRight);
    frmAbout3DUrl = new QFrame(frmLstItem);
    frmAbout3DUrl->setObjectName(QStringLiteral("frmAbout3DUrl"));
    horizontalLayout_3 = newHBox(frmAbout3DUrl, "horizontalLayout_3");
    horizontalLayout_3->addItem(new QSpacerItem(101, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    labelAbout3DUrl = new QLabel(frmAbout3DUrl);
    labelAbout3DUrl->setObjectName(QStringLiteral("labelAbout3DUrl"));
    labelAbout3DUrl->setOpenExternalLinks(true);
    horizontalLayout_3->addWidget(labelAbout3DUrl);
    verticalLayout_5->addWidget(frmAbout3DUrl);
    btnLstItemDown = newScrollButton(frmLstItem, "btnLstItemDown", Qt::DownArrow);
    verticalLayout_5->addWidget(btnLstItemDown);

    // The controls that take focus; Tab visits them as search field, groups,
    // profiles (the view keeps Tab and Shift+Tab inside that cycle). The
    // profile list comes first in the chain, so an activated popup window
    // starts there.
    QWidget::setTabOrder(lstItem, editSearch);
    QWidget::setTabOrder(editSearch, lstGroup);

    // Shown over the profile list when it has no rows.
    labelEmpty = new QLabel(lstItem->viewport());
    labelEmpty->setObjectName(QStringLiteral("labelEmpty"));
    labelEmpty->setAlignment(Qt::AlignCenter);
    labelEmpty->setWordWrap(true);
    labelEmpty->setMargin(8);
    labelEmpty->hide();

    auto *scrollBarPainter = new KvProfileScrollBarPainter(view);
    scrollBarPainter->watch(lstGroup->verticalScrollBar());
    scrollBarPainter->watch(lstItem->verticalScrollBar());
}

void KvProfileView::Private::retranslateUi(KvProfileView *view)
{
    editSearch->setToolTip(KvProfileView::tr("Input the profile's name you want to search"));
    labelAbout3DUrl->setText(KvProfileView::tr("Learn more about 3D format"));
    updateCleanButtonToolTip();

    editSearch->setPlaceholderText(KvProfileView::tr("Search profiles"));
    // Names for the controls that have no label of their own.
    view->setAccessibleName(KvProfileView::tr("Choose a profile"));
    lstGroup->setAccessibleName(KvProfileView::tr("Profile groups"));
    lstItem->setAccessibleName(KvProfileView::tr("Profiles"));
    editSearch->setAccessibleName(KvProfileView::tr("Search profiles"));
    btnCleanSearch->setAccessibleName(KvProfileView::tr("Clear search"));
    btnLstGroupUp->setAccessibleName(KvProfileView::tr("Scroll up"));
    btnLstItemUp->setAccessibleName(KvProfileView::tr("Scroll up"));
    btnLstGroupDown->setAccessibleName(KvProfileView::tr("Scroll down"));
    btnLstItemDown->setAccessibleName(KvProfileView::tr("Scroll down"));
    lstGroup->verticalScrollBar()->setAccessibleName(KvProfileView::tr("Profile groups"));
    lstItem->verticalScrollBar()->setAccessibleName(KvProfileView::tr("Profiles"));
    labelAbout3DUrl->setAccessibleName(KvProfileView::tr("Learn more about 3D format"));
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setAccessibleName(KvProfileView::tr("Resize the panes"));
    updateEmptyState();
}

void KvProfileView::Private::updateEmptyState()
{
    if (!labelEmpty || !searchProxy || !itemModel)
        return;
    const int rows = searchProxy->rowCount();
    const bool searching = !searchProxy->searchPattern().isEmpty();
    if (rows > 0) {
        labelEmpty->hide();
        // A screen reader hears the list's description when the list is
        // focused and whenever it changes: while typing, the number of matches.
        const QString count = (searching ? KvProfileView::tr("Profiles found: %1") : KvProfileView::tr("Profiles: %1"))
                                  .arg(rows);
        if (lstItem->accessibleDescription() != count)
            lstItem->setAccessibleDescription(count);
        describeSearchField(searching ? count : QString());
        return;
    }
    const KvProfileGroup *group = model ? model->groupByModelIndex(itemModel->parentIndex()) : nullptr;
    QString text;
    if (searching)
        text = KvProfileView::tr("No profile name contains \"%1\"").arg(editSearch->text().trimmed());
    else if (model && group && group == model->groupUserDefined())
        text = KvProfileView::tr("No user defined profiles yet");
    else if (model && group && group == model->groupRecentUsed())
        text = KvProfileView::tr("No profile used recently");
    else
        text = KvProfileView::tr("No profiles in this group");
    labelEmpty->setText(text);
    labelEmpty->setAccessibleName(text);
    // The text lies over the list's viewport, out of the accessibility tree's
    // way; the list itself says why it is empty.
    if (lstItem->accessibleDescription() != text)
        lstItem->setAccessibleDescription(text);
    describeSearchField(searching ? text : QString());
    labelEmpty->setGeometry(lstItem->viewport()->rect());
    labelEmpty->show();
}

void KvProfileView::Private::describeSearchField(const QString &result)
{
    // While typing the user is in the field: a screen reader tells a change of
    // the focused field's description, so the result of the search is told as
    // it changes. Without a search the field is described by its tool tip.
    if (editSearch->accessibleDescription() != result)
        editSearch->setAccessibleDescription(result);
}

void KvProfileView::Private::updateAbout3DLink()
{
    labelAbout3DUrl->hide();
    labelAbout3DUrl->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(HxProductInfo::instance()->extendParam(QStringLiteral("about3DUrl")),
                                      KvProfileView::tr("Learn more about 3D format")));
}

void KvProfileView::Private::updateCleanButtonToolTip()
{
    btnCleanSearch->setToolTip(btnCleanSearch->isEnabled() ? KvProfileView::tr("Clear search box") : QString());
}

void KvProfileView::Private::setFilterPattern(const QString &pattern)
{
    searchProxy->setSearchPattern(pattern);
}

namespace {

// Whether every node under parent (a group, or the top level) is one height high.
bool uniformHeights(const KvProfileModel *model, const QModelIndex &parent)
{
    if (!model)
        return true;
    const QStyleOptionViewItem option;
    const QModelIndex none;
    int height = -1;
    if (!parent.isValid()) {
        const KvProfileGroup *root = model->rootGroup();
        for (int i = 0; i < root->groupCount(); ++i) {
            const KvProfileGroup *group = root->groupByIndex(i);
            const int h = group ? group->preferredHeight(option, none) : 0;
            if (height >= 0 && h != height)
                return false;
            height = h;
        }
        return true;
    }
    const KvProfileGroup *group = model->groupByModelIndex(parent);
    if (!group)
        return true;
    for (int i = 0, rows = group->itemCount(); i < rows; ++i) {
        const KvProfileModelItem *node = group->item(i);
        const int h = node ? node->preferredHeight(option, none) : 0;
        if (height >= 0 && h != height)
            return false;
        height = h;
    }
    return true;
}

} // namespace

void KvProfileView::Private::updateUniformRows()
{
    lstItem->setUniformItemSizes(uniformHeights(model, itemModel->parentIndex()));
}

void KvProfileView::Private::updateUniformGroupRows()
{
    lstGroup->setUniformItemSizes(uniformHeights(model, QModelIndex()));
}

void KvProfileView::Private::showGroupItems(const QModelIndex &groupIndex, bool searchMode, const QString &text)
{
    // Showing the group already shown keeps its rows (and a long list is not laid out again).
    if (QModelIndex(itemModel->parentIndex()) != groupIndex || itemModel->model() != model) {
        itemModel->setParentIndex(groupIndex);
        updateUniformRows();
        // A group shown anew starts at its first row.
        lstItem->scrollToTop();
    }
    const KvProfileGroup *group = model ? model->groupByModelIndex(groupIndex) : nullptr;
    frmAbout3DUrl->setVisible(group && group->is3DGroup());
    const QString fragment = text.trimmed();
    setFilterPattern(KvProfileViewSearch::searchPattern(searchMode ? fragment : QString()));
}

bool KvProfileView::Private::isSearching() const
{
    return !searchProxy->searchPattern().isEmpty();
}

void KvProfileView::Private::markCurrentAmongShown()
{
    const KvProfileGroup *shown = model ? model->groupByModelIndex(itemModel->parentIndex()) : nullptr;
    KvProfileItem *profile = model ? model->profileByModelIndex(currentItemIndex) : nullptr;
    const QModelIndex row = shown && profile ? proxyIndexOf(shown->itemIndex(profile), 0) : QModelIndex();
    if (row.isValid())
        lstItem->setCurrentIndex(row);
}

QModelIndex KvProfileView::Private::proxyIndexOf(int row, int column) const
{
    return searchProxy->mapFromSource(itemModel->index(row, column));
}

QModelIndex KvProfileView::Private::catalogueIndexOf(const QModelIndex &proxyIndex) const
{
    if (!model || !proxyIndex.isValid())
        return {};
    const QModelIndex flat = searchProxy->mapToSource(proxyIndex);
    return model->index(flat.row(), flat.column(), itemModel->parentIndex());
}

KvProfileModelItem *KvProfileView::Private::nodeOf(const QModelIndex &index) const
{
    if (!model || !index.isValid())
        return nullptr;
    return model->modelItemByModelIndexID(internalIdOf(index));
}

void KvProfileView::Private::showSearchResults()
{
    showGroupItems(model ? model->groupModelIndex(model->groupAll()) : QModelIndex(), true,
                   KvProfileViewSearch::escapeSearchText(editSearch->text()));
    markSearchedGroup();
    updateEmptyState();
}

void KvProfileView::Private::markSearchedGroup()
{
    if (!model)
        return;
    const QModelIndex all = model->groupModelIndex(model->groupAll());
    if (!all.isValid() || lstGroup->currentIndex() == all)
        return;
    movingGroupCurrent = true;
    lstGroup->setCurrentIndex(all);
    movingGroupCurrent = false;
}

void KvProfileView::Private::focusResults()
{
    if (searchProxy->rowCount() == 0)
        return;
    focusList_(lstItem);
    QModelIndex current = lstItem->currentIndex();
    if (!current.isValid()) {
        current = searchProxy->index(0, 0);
        lstItem->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    lstItem->scrollTo(current, QAbstractItemView::EnsureVisible);
    lstItem->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

QList<QWidget *> KvProfileView::Private::tabCycle() const
{
    return {editSearch, lstGroup, lstItem};
}

void KvProfileView::Private::fitPanesToNames(KvProfileView *view)
{
    if (!model)
        return;
    const double zoom = HxResourceMgr::getZoomDPI();
    QFont bold = lstGroup->font();
    bold.setWeight(QFont::Bold);
    const QFontMetrics boldMetrics(bold);
    QFont small = bold;
    if (small.pointSizeF() > 2)
        small.setPointSizeF(small.pointSizeF() - 2);
    const QString badge = QLatin1Char(' ') + QCoreApplication::translate("KvProfileGroup", "New");
    // The rows' own room around their texts: the icon and its gap, the frame
    // and a scroll bar, and on the right the more arrow or the hardware marks.
    const int chrome = 2 * lstGroup->frameWidth() + 2 * 4
        + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstItem);

    int groups = 0;
    const KvProfileGroup *root = model->rootGroup();
    for (int i = 0; root && i < root->groupCount(); ++i) {
        const KvProfileGroup *group = root->groupByIndex(i);
        if (!group)
            continue;
        int text = boldMetrics.horizontalAdvance(group->name());
        if (group->is3DGroup())
            text += QFontMetrics(small).horizontalAdvance(badge);
        groups = qMax(groups, KvProfileRowPalette::logicalSize(group->icon()).width() + 10 + text);
    }
    groups += KvProfileRowPalette::logicalSize(model->moreIcon()).width() + chrome;

    int profiles = 0;
    const int marks = KvProfileRowPalette::logicalSize(model->cudaIcon()).width()
        + KvProfileRowPalette::logicalSize(model->atiIcon()).width() + 4;
    // Every profile's name would be measured on every open otherwise.
    if (const int widest = KvProfileNameWidths::of(model)->widest(bold, zoom); widest > 0)
        profiles = widest + marks;
    profiles += chrome;

    // Within reason: a name longer than that is elided rather than the popup
    // covering the host's window.
    const int groupWidth = qBound(180, groups, static_cast<int>(300 * qMax(1.0, zoom)));
    const int profileWidth = qBound(260, profiles, static_cast<int>(440 * qMax(1.0, zoom)));
    frmLstGroup->setMinimumWidth(groupWidth);
    frmLstItem->setMinimumWidth(profileWidth);
    view->setMinimumWidth(qMax(formMinimumWidth, groupWidth + profileWidth + splitter->handleWidth()));
}

void KvProfileView::Private::focusList_(HxAutoScrollListView *list)
{
    rememberFocusList(list);
    list->setFocus(Qt::OtherFocusReason);
}

void KvProfileView::Private::announceCurrentRow(HxAutoScrollListView *list)
{
    if (!q || !QAccessible::isActive())
        return;
    const QPointer<HxAutoScrollListView> guard(list);
    QTimer::singleShot(0, q, [guard] {
        if (!guard || !guard->hasFocus() || !QAccessible::isActive())
            return;
        const QModelIndex current = guard->currentIndex();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(guard.data());
        if (!current.isValid() || !accessible || !accessible->tableInterface())
            return;
        QAccessibleInterface *cell = accessible->tableInterface()->cellAt(current.row(), current.column());
        if (!cell)
            return;
        QAccessibleEvent event(guard.data(), QAccessible::Focus);
        event.setChild(accessible->indexOfChild(cell));
        QAccessible::updateAccessibility(&event);
    });
}

void KvProfileView::Private::rememberFocusList(HxAutoScrollListView *list)
{
    focusList = list;
    if (q && q->focusProxy() != list)
        q->setFocusProxy(list);
}

