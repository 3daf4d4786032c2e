/*
 * Checks that a SocketLibrary binds its functions from ws2_32.dll when constructed, and that
 * Startup works only while they are bound. Unload clears the pointers and makes Startup fail until
 * Load binds them again. The socket is made only after Startup succeeds, as Winsock requires.
 */
#include <gtest/gtest.h>

#include "foundation/SocketLibrary.h"

TEST(SocketLibraryTest, TheVersionTwoLibraryLoadsWithEveryFunction) {
  SocketLibrary sockets;
  ASSERT_EQ(sockets.IsLoaded(), 1);
  EXPECT_EQ(sockets.GetLibrary(), GetModuleHandleA("ws2_32.dll"));
  int bound = 0;
#define KSO_COUNT_BOUND(name)                     \
  EXPECT_NE(sockets._ta##name, nullptr) << #name; \
  bound += sockets._ta##name != nullptr;
  KSO_SOCKET_FUNCTIONS(KSO_COUNT_BOUND)
#undef KSO_COUNT_BOUND
  EXPECT_EQ(bound, SocketLibrary::kFunctionCount);
  EXPECT_EQ(sockets.Load(), 1);  // already loaded

  ASSERT_EQ(sockets.Startup(), 1);
  EXPECT_GE(sockets.GetVersion(), 0x0101);
  // Network order is big-endian: bytes 34 12 in memory become 12 34, read back as 0x3412.
  EXPECT_EQ(sockets._tahtons(0x1234), 0x3412);
  const SOCKET handle = sockets._tasocket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_NE(handle, INVALID_SOCKET);
  EXPECT_EQ(sockets._taclosesocket(handle), 0);
}

TEST(SocketLibraryTest, AnUnloadedLibraryRefusesToStart) {
  SocketLibrary sockets;
  sockets.Unload();
  EXPECT_EQ(sockets.IsLoaded(), 0);
  EXPECT_EQ(sockets._taWSAStartup, nullptr);
  EXPECT_EQ(sockets.Startup(), 0);
  EXPECT_EQ(sockets.Load(), 1);
  EXPECT_EQ(sockets.Startup(), 1);
}
