#pragma once
// ServerTrace: the trace of the automation calls made in the stand-in
// servers' processes, fetched from them (ServerProtocol.h): while tracing, a
// message-only window of this process receives each server's lines when
// asked for them. The lines come server by server, each in its own order.

#include <string>
#include <vector>

#include <windows.h>

namespace k58627::win32 {

class ServerTrace {
 public:
  ServerTrace();
  ~ServerTrace();
  ServerTrace(const ServerTrace&) = delete;
  ServerTrace& operator=(const ServerTrace&) = delete;

  // Tells every server; servers started later find the window and trace too.
  void setTracing(bool on);
  // The lines of every server since the last take.
  std::vector<std::string> take();

 private:
  static LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void receive(const std::string& text);

  HWND window_ = nullptr;
  std::vector<std::string> lines_;
};

}  // namespace k58627::win32
