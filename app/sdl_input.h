// Window input: SDL's mouse (touches arrive as mouse events too), key and text events
// fed into present::Input, and SDL's text entry kept in step with Input's focus.
// Windowed runs only; headless runs have no events.
#pragma once

namespace app {

// Adds the SDL event listener; returns its id for RemoveSdlInput.
int InstallSdlInput();
void RemoveSdlInput(int id);
// Starts or stops SDL text entry when an input field gains or loses focus.
void SyncSdlTextInput();

}  // namespace app
