#pragma once

#include <memory>

#include "view/ViewManager.h"

class DiamondDoorScreen;
class IMenuRoot;

// The door of the secret level with its fifteen scarab sockets: the sockets
// show the scarabs collected, and with all fifteen the door stands open and
// a tap on it starts the secret level. The two door views differ only in
// what a tap on the closed door does.
class SecretRoomDoor : public ViewManager {
public:
    static constexpr int SECRET_LEVEL = 666;
    static constexpr int ALL_DIAMONDS = 15;
    static constexpr const char* VAULT_SOUND = "Menu_VaultOpen";

    const std::shared_ptr<DiamondDoorScreen>& screen() const { return _screen; }

protected:
    explicit SecretRoomDoor(std::shared_ptr<IMenuRoot> menu);

    // Wires the screen; run by the subclass's constructor.
    void build();
    // With all scarabs now collected the vault sound plays; then the door is brought up to date.
    void vaultStep();

private:
    virtual void onClosedDoor() = 0;
    // Fills the sockets from the count, or opens the door at fifteen.
    void syncDoor();
    void onOpenDoor();
    // Starts the secret level on the root's road.
    void startSecretLevel(bool resume);

    std::shared_ptr<DiamondDoorScreen> _screen;
};
