#pragma once

// Keeps the save folder in the browser's IndexedDB. The page loads the folder from there before the
// game starts; after every frame in which a file of it was replaced or removed, the page is told to
// store the folder again, as it is between frames (no write half done), in one IndexedDB
// transaction: a tab closed during it leaves the previous copy whole.
class WebSaveMirror {
public:
    // Starts watching the atomic writes (setAtomicWriteObserver).
    static void install();
    // Called between frames: asks the page to store the folder when something changed since the
    // last call. True when it asked.
    static bool flushIfChanged();
};
