// Entry point: runs the Glowtrace application.
#include "app/glowtrace_app.h"

int main(int argc, char** argv) {
  CGlowtraceApp app;
  return app.Run(argc, argv);
}
