#pragma once

// Enter on a push button that has the focus clicks it (in the program's
// dialogs Enter otherwise moves to the next control). True when it did, with
// the key set to 0.
bool ClicarBotaoComEnter(int &key);
