#ifndef KVQTCOMPAT_P_H
#define KVQTCOMPAT_P_H

// Every Qt 5 / Qt 6 difference the library needs, in one place.

#include <QtGlobal>
#include <QTextStream>

namespace KvCompat {

/// Makes a text stream read and write UTF-8 under both Qt versions.
inline void setUtf8(QTextStream &stream)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    stream.setEncoding(QStringConverter::Utf8);
#else
    stream.setCodec("UTF-8");
#endif
}


// Item views (picker layer). Templates, so the catalogue layer compiles without Qt Widgets.

/// @return the delegate a view paints an index with. @param view the view @param index the index
template <typename View, typename Index>
auto itemDelegateForIndex(const View *view, const Index &index)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return view->itemDelegateForIndex(index);
#else
    return view->itemDelegate(index);
#endif
}

/// @return where a hover event happened, in the receiver's coordinates. @param event the event
template <typename HoverEvent>
auto hoverPosition(const HoverEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->position().toPoint();
#else
    return event->pos();
#endif
}

/// Qt 6's QListView pages (PageUp, PageDown) by sliding a probe one pixel at a
/// time and paints row backgrounds through its viewport's style; Qt 5's steps
/// a row at a time and paints through the view's own style.
constexpr bool ListViewQt6Paging = QT_VERSION >= QT_VERSION_CHECK(6, 0, 0);

} // namespace KvCompat

#endif
