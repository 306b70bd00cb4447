#pragma once

namespace brixa::app {

// The modal dialogs the engine opens. The editor implements each with its Qt
// dialog; tests with a fake that records the calls and gives scripted
// answers. Each returns true when the dialog was closed with OK (and has
// done its work by then), false on Cancel.
//
// Whoever builds a dialog adds its method here, with the model the dialog
// edits as parameter, and implements it on both sides.
class DialogHost {
public:
    virtual ~DialogHost() = default;

    // Help > About Brixa.
    virtual bool runAboutBox() = 0;
};

} // namespace brixa::app
