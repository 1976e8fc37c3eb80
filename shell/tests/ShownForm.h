#pragma once
#include <QApplication>
#include <QWidget>

// The visible top-level form of that name, as the scripted student finds it.
template <class T>
T* shown(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return qobject_cast<T*>(w);
    return nullptr;
}
