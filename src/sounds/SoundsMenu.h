#pragma once

#include "export/ExporterSupportSound.h"

// The menus' sounds: the secret-room vault and every button's click, both
// played by name.
class SoundsMenu : public ExporterSupportSound {
public:
    static constexpr const char* VAULT_OPEN = "Menu_VaultOpen";
    static constexpr const char* BUTTON_CLICK = "Menu_ButtonClick";

    SoundsMenu();
};
