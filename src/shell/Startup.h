#pragma once

namespace veltmark {

// The program's start: screen check, splash, the one main window, then the event loop.
namespace Startup {
int Main(int argc, char* argv[]);
}

}  // namespace veltmark
