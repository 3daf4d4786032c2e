#pragma once
// The Windows socket library bound at run time, so that the program starts
// where it is missing. Callers test IsLoaded (or Startup) before calling
// through the function pointers.
#include <winsock2.h>

// The functions bound, in binding order.
#define KSO_SOCKET_FUNCTIONS(X)                                                                              \
  X(accept) X(bind) X(closesocket) X(connect) X(ioctlsocket) X(getpeername) X(getsockname) X(getsockopt)    \
  X(htonl) X(htons) X(inet_addr) X(inet_ntoa) X(listen) X(ntohl) X(ntohs) X(recv) X(recvfrom) X(select)     \
  X(send) X(sendto) X(setsockopt) X(shutdown) X(socket) X(gethostbyaddr) X(gethostbyname) X(gethostname)    \
  X(getservbyport) X(getservbyname) X(getprotobynumber) X(getprotobyname) X(WSAStartup) X(WSACleanup)       \
  X(WSASetLastError) X(WSAGetLastError) X(WSAIsBlocking) X(WSAUnhookBlockingHook) X(WSASetBlockingHook)     \
  X(WSACancelBlockingCall) X(WSAAsyncGetServByName) X(WSAAsyncGetServByPort) X(WSAAsyncGetProtoByName)      \
  X(WSAAsyncGetProtoByNumber) X(WSAAsyncGetHostByName) X(WSAAsyncGetHostByAddr) X(WSACancelAsyncRequest)    \
  X(WSAAsyncSelect) X(__WSAFDIsSet)

class SocketLibrary {
 public:
  static constexpr int kFunctionCount = 47;

  // Loads at once.
  SocketLibrary();
  SocketLibrary(const SocketLibrary&) = delete;
  SocketLibrary& operator=(const SocketLibrary&) = delete;
  // Cleans up the socket layer and frees the library.
  ~SocketLibrary();

  // "WS2_32.DLL", else "WSOCK32.DLL", with every function found: 1, else 0
  // and nothing held.
  int Load();
  // Starts the socket layer asking for version 1.1: 1 when it answers with
  // exactly 1.1, else 0 (and 0 without a loaded library).
  int Startup();
  void Unload();

  int IsLoaded() const { return loaded_; }
  WORD GetVersion() const { return version_; }
  HMODULE GetLibrary() const { return library_; }

#define KSO_SOCKET_MEMBER(name) decltype(&::name) _ta##name = nullptr;
  KSO_SOCKET_FUNCTIONS(KSO_SOCKET_MEMBER)
#undef KSO_SOCKET_MEMBER

 private:
  // Binds every function; false when any is missing.
  bool BindAll();
  void ClearFunctions();

  HMODULE library_ = nullptr;
  WORD version_ = 0;
  unsigned char loaded_ = 0;
  // Successful starts, each owing the socket layer a cleanup.
  int starts_ = 0;
};
