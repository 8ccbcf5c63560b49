#ifndef KVXMLFILE_P_H
#define KVXMLFILE_P_H

// Reading and writing of the library's XML files, shared by the zoom store
// and the profile files so they follow one convention.

#include <QString>

class QDomDocument;

namespace KvXmlFile {

/// Parses path (no namespace processing); false when it is missing, cannot be opened or does not parse.
bool read(const QString &path, QDomDocument &document);
/// Puts the UTF-8 declaration in front of the root and writes the document with indentation 4
/// through QSaveFile: either the whole file is replaced or the old one stays untouched.
bool save(QDomDocument &document, const QString &path);

} // namespace KvXmlFile

#endif
