#pragma once
// The one place that pulls in coroutine support. Standard libraries that predate
// C++20 coroutines (the browser toolchain's) ship them as <experimental/coroutine>.
#if __has_include(<coroutine>) && (!defined(__clang__) || defined(__cpp_impl_coroutine))
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
