#pragma once

#include <cstddef>

#include "LauncherFrontEnd.h"

namespace launcher {

// The launcher form's event handlers, three per label, the same for every toolkit: the
// front end only calls them when its label reports the event.
class LauncherHandlers {
  public:
    explicit LauncherHandlers(LauncherFrontEnd& frontEnd) : m_frontEnd(frontEnd) {}

    // By label number (0 for Label1), for front ends that route events by index.
    void Click(std::size_t label);
    void MouseEnter(std::size_t label);
    void MouseLeave(std::size_t label);

    void Label1Click() { Click(0); }
    void Label1MouseEnter() { MouseEnter(0); }
    void Label1MouseLeave() { MouseLeave(0); }
    void Label2Click() { Click(1); }
    void Label2MouseEnter() { MouseEnter(1); }
    void Label2MouseLeave() { MouseLeave(1); }
    void Label3Click() { Click(2); }
    void Label3MouseEnter() { MouseEnter(2); }
    void Label3MouseLeave() { MouseLeave(2); }
    void Label4Click() { Click(3); }
    void Label4MouseEnter() { MouseEnter(3); }
    void Label4MouseLeave() { MouseLeave(3); }
    void Label5Click() { Click(4); }
    void Label5MouseEnter() { MouseEnter(4); }
    void Label5MouseLeave() { MouseLeave(4); }

  private:
    LauncherFrontEnd& m_frontEnd;
};

}  // namespace launcher
