// The profile database file: the catalogue load of a profile set and the input filter.
#include "fuzzsupport.h"

#include "kvfileinputfilter.h"
#include "kvprofilemodel.h"

#include <QRegularExpression>

namespace {

// What QAbstractItemModelTester asks of the model, row by row: every row rowCount()
// counts has an index that leads back to its parent, and a profile has no rows.
void checkEveryCountedRowHasAnIndex(const KvProfileModel &model)
{
    using FuzzSupport::broken;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex group = model.index(row, 0);
        if (!group.isValid() || group.row() != row || model.parent(group).isValid())
            broken("a top-level row rowCount() counts has no index");
        model.data(group, Qt::DisplayRole);
        const int children = model.rowCount(group);
        for (int child = 0; child < children; ++child) {
            const QModelIndex index = model.index(child, 0, group);
            if (!index.isValid() || index.row() != child)
                broken("a profile row rowCount() counts has no index");
            if (model.parent(index) != group)
                broken("a profile's index does not lead back to its group");
            if (model.rowCount(index) != 0)
                broken("a profile has rows");
            if (!model.data(index, Qt::DisplayRole).isValid())
                broken("a counted profile row shows nothing");
        }
    }
    if (model.index(model.rowCount(), 0).isValid())
        broken("an index past the last row");
}

// The dialog and the extension test read the same patterns: every pattern of the
// filter text is "*.ext" with ext accepted (the all-files entry aside).
void checkDialogAndExtensionTestAgree(const KvFileInputFilter &filter)
{
    static const QRegularExpression extensionPattern(QStringLiteral("^\\*\\.([^.*?\\[\\] ]+)$"));
    const QStringList entries = filter.openFileInputfilterString().split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const int open = int(entry.lastIndexOf(QLatin1Char('(')));
        if (open < 0 || !entry.endsWith(QLatin1Char(')')))
            FuzzSupport::broken("a filter entry without its patterns");
        const QStringList patterns = entry.mid(open + 1, entry.size() - open - 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (patterns.isEmpty())
            FuzzSupport::broken("a filter entry without patterns shows every file");
        for (const QString &pattern : patterns) {
            if (pattern == QLatin1String("*"))
                continue;
            const QRegularExpressionMatch match = extensionPattern.match(pattern);
            if (!match.hasMatch())
                FuzzSupport::broken("the dialog is given a pattern the extension test does not read");
            const QString ext = match.captured(1);
            const bool never = ext.compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0
                || ext.compare(QLatin1String("dll"), Qt::CaseInsensitive) == 0;
            if (!never && !filter.isInputFileExtSupported(ext))
                FuzzSupport::broken("the dialog shows files the extension test refuses");
        }
    }
    if (filter.isInputFileExtSupported(QString()) && !entries.filter(QStringLiteral("(*)")).size())
        FuzzSupport::broken("files without an extension are accepted but never shown");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace FuzzSupport;
    const QString db = path(QStringLiteral("catalogue.db"));
    writeFile(db, bytes(data, size));
    // SQLite keeps side files beside a database it wrote (a journal, or the log and index
    // of WAL mode); none may leak into the next input.
    for (const char *side : {"-journal", "-wal", "-shm"})
        QFile::remove(db + QLatin1String(side));

    KvProfileModel model;
    if (model.loadProfileFromDB(db, 1, iconDirectory(), path(QStringLiteral("none-user.xml")),
                                path(QStringLiteral("none-recent.xml"))))
        checkEveryCountedRowHasAnIndex(model);
    KvFileInputFilter filter;
    if (filter.loadFileInputFilterFromDB(db, 1)) {
        checkDialogAndExtensionTestAgree(filter);
        filter.isInputFileExtSupported(QStringLiteral("mp4"));
    }
    return 0;
}
