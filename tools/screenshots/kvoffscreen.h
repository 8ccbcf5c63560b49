#ifndef KVOFFSCREEN_H
#define KVOFFSCREEN_H

/**
 * Picks Qt's offscreen platform when the process has no display to talk to
 * (neither DISPLAY nor WAYLAND_DISPLAY) and the user chose no platform
 * (QT_QPA_PLATFORM, -platform). Call before constructing QApplication.
 * Returns true when it chose the offscreen platform itself.
 */
bool kvUseOffscreenWithoutDisplay(int argc, char **argv);

#endif
