#pragma once

// Tells the player, once a run, that progress is not being saved: the first
// store write that fails opens the native message box with the file and the
// system's reason, in the game's language. The game plays on.
class UnsavedProgressNotice {
public:
    // Listens to the local stores' write failures from now on.
    static void install();
    // Stops listening and forgets that the player was told, for a test's next run.
    static void resetForTests();
};
