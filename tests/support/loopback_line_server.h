// A line-oriented TCP server on 127.0.0.1 for the NeuroServer tests, run on
// its own thread with plain sockets so it answers while the program under
// test blocks. It records every byte it receives and answers each line as
// its mode says.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackLineServer {
 public:
  enum class Mode {
    AnswerOk,                // "200 OK\n" to every line
    AnswerBad,               // "400 BAD\n" to every line
    RefuseHeader,            // "200 OK\n" to the first line, "400 BAD\n" to the others
    Silent,                  // reads, never answers
    CloseAfterHandshakeAnd5  // answers OK, closes after the 7th line
  };

  explicit LoopbackLineServer(Mode mode) : mode_(mode) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 4);
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackLineServer() {
    stop_ = true;
    thread_.join();
    ::close(listen_);
  }

  int Port() const { return port_; }
  void SetMode(Mode mode) { mode_ = mode; }
  // After each refusal, sends `bytes` of text lines while the client stays.
  void FloodAfterRefusal(std::size_t bytes) { floodBytes_ = bytes; }
  int Connections() const { return connections_; }
  // Connections that have ended: the client closed, the server closed or
  // the server stopped.
  int ConnectionsEnded() const { return ended_; }
  std::string Received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  std::vector<std::string> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::size_t LineCount() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
  }
  // Waits (at most `limit`) until `n` lines have come in.
  bool WaitForLines(std::size_t n, std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (LineCount() < n) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int client = ::accept(listen_, nullptr, nullptr);
      if (client < 0) continue;
      ++connections_;
      ServeClient(client);
      ::close(client);
      ++ended_;
    }
  }

  void ServeClient(int client) {
    std::string pending;
    int linesHere = 0;
    char buffer[65536];
    while (!stop_) {
      pollfd p{client, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      bool flood = false;
      {
        std::lock_guard lock(mutex_);
        received_.append(buffer, static_cast<std::size_t>(n));
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
          lines_.push_back(pending.substr(0, end));
          pending.erase(0, end + 1);
          ++linesHere;
          const Mode mode = mode_;
          const bool refuse =
              mode == Mode::AnswerBad || (mode == Mode::RefuseHeader && linesHere > 1);
          if (refuse) {
            Send(client, "400 BAD\n");
            flood = floodBytes_ > 0;
          } else if (mode != Mode::Silent) {
            Send(client, "200 OK\n");
          }
          if (mode == Mode::CloseAfterHandshakeAnd5 && linesHere == 7) return;
        }
      }
      if (flood && !Flood(client)) return;
    }
  }

  // False once the client has gone.
  bool Flood(int client) {
    const std::string chunk = [] {
      std::string text;
      while (text.size() < 65536) text += "server text that nobody asked for\n";
      return text;
    }();
    std::size_t left = floodBytes_;
    while (left > 0 && !stop_) {
      pollfd p{client, POLLOUT, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      if (p.revents & (POLLERR | POLLHUP)) return false;
      const ssize_t n = ::send(client, chunk.data(), std::min(left, chunk.size()), MSG_NOSIGNAL);
      if (n <= 0) return false;
      left -= static_cast<std::size_t>(n);
    }
    return true;
  }

  static void Send(int client, const char* text) {
    ::send(client, text, std::char_traits<char>::length(text), MSG_NOSIGNAL);
  }

  std::atomic<Mode> mode_;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> ended_{0};
  std::atomic<std::size_t> floodBytes_{0};
  int listen_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::string received_;
  std::vector<std::string> lines_;
};
