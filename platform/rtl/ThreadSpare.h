#pragma once
// One reusable object of type T for each thread. A user borrows it and hands
// it back, so the memory it holds (a buffer's capacity) serves the next use on
// that thread instead of being allocated and faulted in anew. While it is lent
// out (a use nested in another) or once the thread has begun to end, nothing
// is lent and the user makes an object of its own; TBorrowed does either.

#include <memory>

template <class T>
class TThreadSpare {
 public:
  // The thread's object, or nil when it is lent out or the thread is ending.
  static T* Borrow() {
    thread_local TRelease release;  // frees the object when the thread ends
    TState& state = State();
    if (state.Busy || state.Ended) return nullptr;
    if (!state.Item) state.Item = new T();
    state.Busy = true;
    return state.Item;
  }
  static void GiveBack() { State().Busy = false; }

 private:
  // Trivially destructible, so it stays readable while the thread's other
  // objects are destroyed.
  struct TState {
    T* Item;
    bool Busy;
    bool Ended;
  };
  struct TRelease {
    ~TRelease() {
      TState& state = State();
      delete state.Item;
      state.Item = nullptr;
      state.Ended = true;
    }
  };
  static TState& State() {
    thread_local TState state{};
    return state;
  }
};

// The thread's spare object when it is free, else an object of its own.
template <class T>
class TBorrowed {
 public:
  TBorrowed() : FItem(TThreadSpare<T>::Borrow()) {
    if (FItem) return;
    FOwn = std::make_unique<T>();
    FItem = FOwn.get();
  }
  ~TBorrowed() {
    if (!FOwn) TThreadSpare<T>::GiveBack();
  }
  TBorrowed(const TBorrowed&) = delete;
  TBorrowed& operator=(const TBorrowed&) = delete;

  T& operator*() const { return *FItem; }
  T* operator->() const { return FItem; }
  T* get() const { return FItem; }

 private:
  T* FItem;
  std::unique_ptr<T> FOwn;
};
