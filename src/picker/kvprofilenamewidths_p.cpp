#include "kvprofilenamewidths_p.h"

#include "kvprofileallgroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerowpalette_p.h"

#include <QFont>
#include <QFontMetrics>
#include <QVariant>

namespace {

constexpr int Unmeasured = -1;
// A slot without a profile: it widens nothing.
constexpr int NoProfile = -2;
// The catalogue keeps its widths under this property (a child found among
// tens of thousands of profiles would cost a scan of them all).
const char *const WidthsProperty = "kvprofileNameWidths";

} // namespace

KvProfileNameWidths *KvProfileNameWidths::of(KvProfileModel *model)
{
    if (!model)
        return nullptr;
    QObject *widths = model->property(WidthsProperty).value<QObject *>();
    if (widths && widths->parent() == model)
        return static_cast<KvProfileNameWidths *>(widths);
    auto *created = new KvProfileNameWidths(model);
    model->setProperty(WidthsProperty, QVariant::fromValue<QObject *>(created));
    return created;
}

KvProfileNameWidths::KvProfileNameWidths(KvProfileModel *model)
    : QObject(model)
    , m_model(model)
{
    connect(model, &QAbstractItemModel::rowsInserted, this, &KvProfileNameWidths::rowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &KvProfileNameWidths::rowsAboutToBeRemoved);
    // Rows moved or replaced wholesale are measured again at the next look.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { m_valid = false; });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { m_valid = false; });
}

int KvProfileNameWidths::widest(const QFont &font, double zoom)
{
    if (!m_model)
        return 0;
    const QFontMetrics metrics(font);
    // A language change or a rename moves names the rows were not told of.
    if (!m_valid || m_fontKey != font.key() || m_zoom != zoom || m_nameRevision != m_model->nameRevision()
        || int(m_widths.size()) != m_model->cachedItemCount()) {
        m_fontKey = font.key();
        m_zoom = zoom;
        m_nameRevision = m_model->nameRevision();
        measureAll(metrics);
    } else if (m_unmeasured > 0) {
        measurePending(metrics);
    }
    return m_counts.empty() ? 0 : qMax(0, m_counts.rbegin()->first);
}

bool KvProfileNameWidths::isAllProfiles(const QModelIndex &parent) const
{
    return m_model && parent.isValid() && parent == m_model->groupModelIndex(m_model->groupAll());
}

void KvProfileNameWidths::rowsInserted(const QModelIndex &parent, int first, int last)
{
    if (!m_valid || !isAllProfiles(parent))
        return;
    if (first < 0 || first > int(m_widths.size()) || last < first) {
        m_valid = false;
        return;
    }
    m_widths.insert(m_widths.begin() + first, size_t(last - first + 1), Unmeasured);
    m_unmeasured += last - first + 1;
}

void KvProfileNameWidths::rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (!m_valid || !isAllProfiles(parent))
        return;
    if (first < 0 || last >= int(m_widths.size()) || last < first) {
        m_valid = false;
        return;
    }
    for (int row = first; row <= last; ++row) {
        const int width = m_widths[size_t(row)];
        if (width == Unmeasured)
            --m_unmeasured;
        else if (width != NoProfile)
            uncount(width);
    }
    m_widths.erase(m_widths.begin() + first, m_widths.begin() + last + 1);
}

void KvProfileNameWidths::measureAll(const QFontMetrics &metrics)
{
    m_counts.clear();
    m_widths.clear();
    m_unmeasured = 0;
    const int rows = m_model->cachedItemCount();
    m_widths.reserve(size_t(qMax(0, rows)));
    for (int row = 0; row < rows; ++row) {
        const int width = measure(m_model->cachedItemByIndex(row), metrics);
        m_widths.push_back(width);
        if (width != NoProfile)
            count(width);
    }
    m_valid = true;
}

void KvProfileNameWidths::measurePending(const QFontMetrics &metrics)
{
    for (int row = int(m_widths.size()) - 1; row >= 0 && m_unmeasured > 0; --row) {
        if (m_widths[size_t(row)] != Unmeasured)
            continue;
        const int width = measure(m_model->cachedItemByIndex(row), metrics);
        m_widths[size_t(row)] = width;
        --m_unmeasured;
        if (width != NoProfile)
            count(width);
    }
}

int KvProfileNameWidths::measure(const KvProfileItem *profile, const QFontMetrics &metrics) const
{
    if (!profile)
        return NoProfile;
    return KvProfileRowPalette::logicalSize(profile->iconLarge()).width() + 10
        + metrics.horizontalAdvance(profile->name());
}

void KvProfileNameWidths::count(int width)
{
    ++m_counts[width];
}

void KvProfileNameWidths::uncount(int width)
{
    const auto found = m_counts.find(width);
    if (found == m_counts.end())
        return;
    if (--found->second == 0)
        m_counts.erase(found);
}
