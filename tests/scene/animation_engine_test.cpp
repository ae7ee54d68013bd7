// The animation engine under the virtual clock: runs, ends, loops, delays,
// immediate starts, hidden parents, triggers, freeing during a run, and the
// shared timer's arming and time keeping.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/scene/ani_fixture.h"
#include "tests/scene/checks.h"
#include "tests/support/Waits.h"

namespace {

// Makes an animation of the shape's Width that has not been started, so a test can still set
// delay, loop, direction or handlers before Start. Duration is in seconds: the default 0.2 needs
// seven 33 ms ticks, since six make 198 ms and the seventh makes 231.
TzrFloatAnimation* Fade(TAniStage& S, float Start, float Stop, float Duration = 0.2f) {
  auto* a = S.Make<TzrFloatAnimation>();
  a->SetPropertyName("Width");
  a->SetStartValue(Start);
  a->SetStopValue(Stop);
  a->SetDuration(Duration);
  return a;
}

}  // namespace

TEST(AnimationEngine, AppliesTheStartAtOnceAndTheExactEndAfterDuration) {
  TAniStage s;
  s.Shape->Width = 5;
  TzrFloatAnimation* a = Fade(s, 0, 10);
  TEventCount finished;
  a->OnFinish = finished.Handler();
  a->Start();
  EXPECT_EQ(s.Shape->Width, 0);  // without waiting for a tick
  EXPECT_TRUE(a->GetEnabled());
  ASSERT_TRUE(aniThread);
  EXPECT_TRUE(aniThread->Contains(a));
  for (int tick = 1; tick <= 6; ++tick) {  // 198 ms: not there yet
    s.Step(33);
    // The value follows from the time elapsed on a straight line: after tick 3 it is 10 * 0.099 /
    // 0.2 = 4.95.
    EXPECT_NEAR(s.Shape->Width, 10 * 0.033f * tick / 0.2f, 1e-3) << tick;
  }
  EXPECT_TRUE(a->GetRunning());
  // The seventh tick brings the time to 231 ms. Unclamped, the line would give 11.55, so the exact
  // comparison shows that the end value is applied instead.
  s.Step(33);
  EXPECT_EQ(s.Shape->Width, 10);
  EXPECT_EQ(finished.Count, 1);
  EXPECT_FALSE(a->GetRunning());
  EXPECT_FALSE(aniThread->Contains(a));
  EXPECT_FALSE(aniThread->Armed());
  // Half a second more with the animation off the list must not bring a second OnFinish.
  s.Run(500);
  EXPECT_EQ(finished.Count, 1);
}

TEST(AnimationEngine, OnProcessMayStartTheRunAgainOnItsLastTick) {
  TAniStage s;
  TzrFloatAnimation* a = Fade(s, 0, 10, 0.1f);
  TEventCount finished;
  a->OnFinish = finished.Handler();
  int restarts = 0;
  // On the last tick OnProcess is called with Running already false but before OnFinish. A Start
  // made there takes the place of the finish, so the first run reports none. The counter goes up
  // at each call that finds the run over, which is why it reads 2 after the second end although
  // only the first one restarted.
  a->OnProcess = [&](TObject*) {
    if (!a->GetRunning() && restarts++ == 0) a->Start();
  };
  a->Start();
  // Ticks fall at 33, 66, 99 and 132 ms, and the fourth is the first past the 100 ms duration.
  s.Run(132);  // the fourth tick ends the first run
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(finished.Count, 0);
  EXPECT_TRUE(a->GetRunning());
  EXPECT_TRUE(aniThread->Contains(a));
  s.Run(132);  // the second run ends for good
  EXPECT_EQ(restarts, 2);
  EXPECT_EQ(finished.Count, 1);
  EXPECT_FALSE(aniThread->Contains(a));

  // Stopped by OnProcess itself: one OnFinish, from the stop.
  a->OnProcess = [&](TObject*) { a->Stop(); };
  // The count stands at 1 from the runs above, so 2 after this tick means that stopping from
  // inside OnProcess gave one finish, not one from Stop and another from the tick.
  a->Start();
  s.Step(33);
  EXPECT_EQ(finished.Count, 2);
  EXPECT_FALSE(a->GetRunning());
}

TEST(AnimationEngine, LoopsAndReversesAtTheEnds) {
  // Times and Inverses are read with the same index, so a row needs as many entries in one as in
  // the other.
  struct Case {
    bool AutoReverse, Inverse;
    std::vector<float> Times;  // local time after each 40 ms tick (Duration 0.1)
    std::vector<bool> Inverses;
  };
  // Overshoot is dropped at an end, not carried over. Forwards, 0.08 + 0.04 passes 0.1 and the
  // time becomes 0, not 0.02. Backwards, 0.02 - 0.04 passes 0 and the time becomes 0.1. With
  // AutoReverse the time is held at the end it passed and the direction flips on that same tick,
  // so the next tick moves from 0.1 to 0.06.
  const Case cases[] = {
      {false, false, {0.04f, 0.08f, 0, 0.04f, 0.08f, 0}, {0, 0, 0, 0, 0, 0}},
      {false, true, {0.06f, 0.02f, 0.1f, 0.06f, 0.02f, 0.1f}, {1, 1, 1, 1, 1, 1}},
      {true, false, {0.04f, 0.08f, 0.1f, 0.06f, 0.02f, 0, 0.04f}, {0, 0, 1, 1, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    TAniStage s;
    TzrFloatAnimation* a = Fade(s, 0, 1, 0.1f);
    a->SetLoop(true);
    a->SetAutoReverse(c.AutoReverse);
    // Set before Start because the direction decides where the run begins: the inverse row starts
    // at 0.1, and its first tick gives 0.06.
    a->SetInverse(c.Inverse);
    TEventCount finished;
    a->OnFinish = finished.Handler();
    a->Start();
    for (size_t i = 0; i < c.Times.size(); ++i) {
      s.Step(40);
      EXPECT_NEAR(a->GetCurrentTime(), c.Times[i], 1e-5) << c.AutoReverse << c.Inverse << i;
      EXPECT_EQ(a->GetInverse(), c.Inverses[i]) << c.AutoReverse << c.Inverse << i;
      // From 0 to 1 on a straight line, Width is the local time divided by the duration, whichever
      // way the run goes.
      EXPECT_NEAR(s.Shape->Width, c.Times[i] / 0.1f, 1e-4);
    }
    EXPECT_TRUE(a->GetRunning());
    EXPECT_EQ(finished.Count, 0);
  }
}

TEST(AnimationEngine, DelayHoldsTheStartThenRunsFromTheBeginning) {
  TAniStage s;
  s.Shape->Width = 7;
  TzrFloatAnimation* a = Fade(s, 1, 2);
  a->SetDelay(0.5f);
  TEventCount finished;
  a->OnFinish = finished.Handler();
  a->Start();
  EXPECT_TRUE(a->GetRunning());
  // The checks come before the step, so they cover the moment of the start too. Width keeps the 7
  // it had, which shows that the start value 1 is not applied while the delay lasts.
  for (int tick = 0; tick < 15; ++tick) {  // 495 ms
    EXPECT_EQ(a->NormalizedTime(), 0);
    EXPECT_EQ(s.Shape->Width, 7);
    s.Step(33);
  }
  // This step reaches 528 ms. The 28 ms past the delay are not credited to the run, so the time is
  // still 0.
  s.Step(33);  // the delay ends; this tick does not advance the time
  EXPECT_EQ(a->GetCurrentTime(), 0);
  s.Step(33);
  EXPECT_NEAR(s.Shape->Width, 1 + 0.033f / 0.2f, 1e-4);
  // The run already has 33 ms, and the six ticks that fit into these 200 ms bring it to 231, past
  // the 0.2 s duration.
  s.Run(200);
  EXPECT_EQ(s.Shape->Width, 2);
  EXPECT_EQ(finished.Count, 1);
}

TEST(AnimationEngine, ImmediateStartsApplyTheEndAndFinishAtOnce) {
  // A row reaches its end inside the call that starts it, for one of three reasons: a duration too
  // short to animate, a shape outside a scene, or a scene in design mode. Expected is the stop
  // value 2, or the start value 1 when the run goes backwards.
  struct Case {
    const char* Name;
    float Duration;
    bool InScene, DesignTime, Inverse;
    float Expected;
  };
  const Case cases[] = {
      {"tiny duration", 0.0005f, true, false, false, 2},
      {"tiny duration, inverse", 0.0005f, true, false, true, 1},
      {"no scene", 0.2f, false, false, false, 2},
      {"design time", 0.2f, true, true, false, 2},
  };
  for (const Case& c : cases) {
    TAniStage s;
    s.Scene.DesignTime = c.DesignTime;
    if (!c.InScene) s.Scene.RemoveObject(s.Shape);
    TzrFloatAnimation* a = Fade(s, 1, 2, c.Duration);
    a->SetInverse(c.Inverse);
    int finishes = 0;
    // Starts as true so that the check below fails if the handler is not called or still sees
    // Enabled set.
    bool enabledInHandler = true;
    a->OnFinish = [&](TObject*) {
      ++finishes;
      enabledInHandler = a->GetEnabled();
    };
    if (c.DesignTime)
      a->Start();  // Enabled does not start animations while designing
    else
      a->SetEnabled(true);
    EXPECT_EQ(s.Shape->Width, c.Expected) << c.Name;
    EXPECT_EQ(finishes, 1) << c.Name;
    EXPECT_FALSE(enabledInHandler) << c.Name;  // cleared before OnFinish
    EXPECT_FALSE(a->GetEnabled()) << c.Name;
    EXPECT_FALSE(a->GetRunning()) << c.Name;
    // An immediate start overwrites Duration, even where it was 0.2. Code that wants a normal run
    // from the same animation later has to set the duration again.
    EXPECT_EQ(a->GetDuration(), 0.00001f) << c.Name;
    // The timer object may not exist yet, as an immediate start does not need it; hence the null
    // test first.
    EXPECT_TRUE(!aniThread || !aniThread->Contains(a)) << c.Name;
  }
}

TEST(AnimationEngine, ImmediateStartMayFreeTheAnimationFromOnFinish) {
  TAniStage s;
  // Outside a scene the calls below complete before they return, so their results can be checked
  // without a tick.
  s.Scene.RemoveObject(s.Shape);
  s.Shape->AnimateFloat("Width", 9);  // frees its animation on finish
  EXPECT_EQ(s.Shape->Width, 9);
  // No child left means the animation was deleted during its own start. After OnFinish returns,
  // the starting code must not touch the object again.
  EXPECT_EQ(s.Shape->GetChildrenCount(), 0);
  s.Shape->AnimateColor("Fill.Color", "#FF123456");
  EXPECT_EQ(s.Shape->Fill->GetColor(), "#FF123456");
  EXPECT_EQ(s.Shape->GetChildrenCount(), 0);
}

TEST(AnimationEngine, HiddenVisualParentStopsAtTheEnd) {
  TAniStage s(true);
  s.Shape->Visible = false;
  s.Shape->Width = 5;
  TzrFloatAnimation* a = Fade(s, 0, 10);
  TEventCount finished;
  a->OnFinish = finished.Handler();
  a->Start();
  // Starting under a hidden parent does nothing visible: no run, no start or stop value applied,
  // and no OnFinish.
  EXPECT_FALSE(a->GetRunning());
  EXPECT_EQ(s.Shape->Width, 5);
  EXPECT_EQ(finished.Count, 0);

  s.Shape->Visible = true;
  a->Start();
  s.Step(33);
  EXPECT_TRUE(a->GetRunning());
  // Hiding during a run is noticed at the next tick, which jumps to the stop value and reports the
  // finish instead of moving on by 33 ms.
  s.Shape->Visible = false;
  s.Step(33);
  EXPECT_FALSE(a->GetRunning());
  EXPECT_EQ(s.Shape->Width, 10);
  EXPECT_EQ(finished.Count, 1);
  EXPECT_FALSE(aniThread->Contains(a));

  // A node that is not visual has no Visible that counts.
  TAniStage plain;
  plain.Shape->Visible = false;
  TzrFloatAnimation* b = Fade(plain, 0, 10);
  b->Start();
  EXPECT_TRUE(b->GetRunning());
}

TEST(AnimationEngine, TriggerConditionsStartForwardsOrBackwards) {
  // Changed is the property reported as changed. A start needs that property named in the trigger
  // and the listed conditions met by the shape's present values.
  struct Case {
    const char* Trigger;
    const char* Inverse;
    bool Over, Pressed;
    const char* Changed;
    bool Starts, Backwards;
  };
  // Names and values match whatever their case, and spaces around the equals sign are ignored.
  // With IsPressed=false in the list, a pressed shape does not start even though IsMouseOver
  // holds. A condition on an unknown property is passed over beside one that counts, but a list
  // with nothing else to test starts nothing.
  const Case cases[] = {
      {"IsMouseOver=true", "", true, false, "IsMouseOver", true, false},
      {"IsMouseOver=true", "", false, false, "IsMouseOver", false, false},
      {"IsMouseOver=true", "", true, false, "IsFocused", false, false},
      {"ISMOUSEOVER = TRUE", "", true, false, "ismouseover", true, false},
      {"IsMouseOver=true", "IsMouseOver=false", false, false, "IsMouseOver", true, true},
      {"IsMouseOver=true", "IsMouseOver=false", true, false, "IsMouseOver", true, false},
      {"IsMouseOver=true;IsPressed=false", "", true, true, "IsPressed", false, false},
      {"IsMouseOver=true;IsPressed=false", "", true, false, "IsPressed", true, false},
      {"IsMouseOver=true;Unknown=1", "", true, false, "IsMouseOver", true, false},
      {"Caption=;Unknown=1", "", true, false, "Caption", false, false},  // nothing enumerated
      {"Mode=amSecond", "", false, false, "Mode", false, false},
  };
  for (const Case& c : cases) {
    TAniStage s;
    s.Shape->IsMouseOver = c.Over;
    s.Shape->IsPressed = c.Pressed;
    TzrFloatAnimation* a = Fade(s, 0, 10);
    a->SetTrigger(c.Trigger);
    a->SetTriggerInverse(c.Inverse);
    // Preset to the opposite of the expected direction, so the check below cannot pass by leaving
    // Inverse as it was.
    a->SetInverse(!c.Backwards);  // the trigger sets the direction
    a->StartTrigger(s.Shape, c.Changed);
    EXPECT_EQ(a->GetRunning(), c.Starts) << c.Trigger << " / " << c.Inverse;
    // The direction is compared just for rows that have an inverse trigger; the others claim
    // nothing about it.
    if (c.Starts && *c.Inverse) {
      EXPECT_EQ(a->GetInverse(), c.Backwards) << c.Trigger << " / " << c.Inverse;
    }
  }
  TAniStage s;
  s.Shape->Mode = amSecond;
  TzrFloatAnimation* a = Fade(s, 0, 10);
  a->SetTrigger("Mode=amsecond");
  // Without an object to read the property from, the condition cannot hold and nothing starts.
  a->StartTrigger(nullptr, "Mode");
  EXPECT_FALSE(a->GetRunning());
  a->StartTrigger(s.Shape, "Mode");
  EXPECT_TRUE(a->GetRunning());
}

TEST(AnimationEngine, LeavingAControlStopsAtTheEndThenRunsBack) {
  TAniStage s;
  TzrFloatAnimation* a = Fade(s, 0, 10);
  a->SetTrigger("IsMouseOver=true");
  a->SetTriggerInverse("IsMouseOver=false");
  s.Shape->IsMouseOver = true;
  s.Shape->StartTriggerAnimation(s.Shape, "IsMouseOver");
  // One tick of 66 ms leaves the run at 10 * 0.066 / 0.2 = 3.3, well short of its end.
  s.Step(66);
  EXPECT_GT(s.Shape->Width, 0);
  EXPECT_LT(s.Shape->Width, 10);
  s.Shape->IsMouseOver = false;
  // The change matches the inverse trigger while the forward run is still going. That run is
  // stopped first, which puts Width at 10, so the way back covers the full distance and not just
  // the 3.3 reached so far.
  s.Shape->StartTriggerAnimation(s.Shape, "IsMouseOver");
  EXPECT_EQ(s.Shape->Width, 10);  // stopped at the end, now running back from it
  EXPECT_TRUE(a->GetRunning());
  EXPECT_TRUE(a->GetInverse());
  s.Run(231);
  EXPECT_EQ(s.Shape->Width, 0);
  EXPECT_FALSE(a->GetRunning());
}

TEST(AnimationEngine, FreeingDuringARunTouchesNothingFreed) {
  TAniStage s;
  TzrFloatAnimation* a = Fade(s, 0, 10);
  TzrFloatAnimation* b = Fade(s, 0, 10);
  a->Start();
  b->Start();
  // Deleting a running animation has to take it off the timer's list, or the next tick would call
  // into freed memory.
  delete a;
  EXPECT_FALSE(aniThread->Contains(a));
  s.Step(33);
  EXPECT_TRUE(b->GetRunning());

  // Freed by its own OnFinish at the end of a run.
  b->OnFinish = [](TObject* Sender) { delete Sender; };
  s.Run(231);
  EXPECT_EQ(s.Shape->GetChildrenCount(), 0);

  // Freed by its own OnProcess, and one animation freeing another that the
  // tick has yet to reach.
  TzrFloatAnimation* first = Fade(s, 0, 10);
  TzrFloatAnimation* second = Fade(s, 0, 10);
  TzrFloatAnimation* third = Fade(s, 0, 10);
  first->Start();
  second->Start();
  third->Start();
  // The tick has to cope with its list shrinking under it. Third removes second before its turn
  // comes, then first removes itself while being processed, and just third is left.
  third->OnProcess = [&](TObject*) {  // processed first: the list runs last to first
    delete second;
    // Clearing the pointer makes a later call of this handler delete nothing, and lets the test
    // see that the handler ran.
    second = nullptr;
  };
  first->OnProcess = [](TObject* Sender) { delete Sender; };
  s.Step(33);
  EXPECT_FALSE(second);
  EXPECT_EQ(s.Shape->GetChildrenCount(), 1);
  EXPECT_EQ(aniThread->Count(), 1);
  third->OnProcess = nullptr;
  delete third;
  // Deleting the last animation in the list disarms the timer just as a normal end does.
  EXPECT_FALSE(aniThread->Armed());
}

TEST(AnimationEngine, TimerIsArmedOnlyWhileAnimationsRunAndStartsAfresh) {
  TAniStage s;
  TzrFloatAnimation* a = Fade(s, 0, 1000, 1);
  a->Start();
  EXPECT_TRUE(aniThread->Armed());
  // 1023 ms is 31 ticks of 33 ms; the thirtieth, at 990, is still short of the one second
  // duration.
  s.Run(1023);
  EXPECT_FALSE(a->GetRunning());
  EXPECT_FALSE(aniThread->Armed());
  s.Step(60000);  // an idle minute: nothing to tick
  a->Start();
  s.Step(33);
  // If the timer kept its last tick time while idle, this first step would count about 60 seconds
  // and finish the run at once.
  EXPECT_NEAR(s.Shape->Width, 33, 1e-3);  // one interval, not a minute
  EXPECT_NEAR(aniThread->GetDeltaTime(), 0.033, 1e-9);
  a->Stop();
  // Stop jumps to the stop value from wherever the run was, here from 33.
  EXPECT_EQ(s.Shape->Width, 1000);
  EXPECT_FALSE(aniThread->Armed());
}

TEST(AnimationEngine, StepsStayRightAcrossAWrapOfTheTickCounter) {
  TAniStage s(false, 0xFFFFFF00u);  // the 32-bit counter wraps 256 ms in
  TzrFloatAnimation* a = Fade(s, 0, 1000, 1);
  a->Start();
  // The eighth tick crosses the wrap: the counter goes from 0xFFFFFFE7 to 0x00000008, and the
  // difference modulo 2^32 is still 33. Reading the jump as negative or as huge would break the
  // values from that tick on.
  for (int tick = 1; tick <= 20; ++tick) {
    s.Step(33);
    EXPECT_NEAR(s.Shape->Width, 33 * tick, 1e-2) << tick;
  }
  s.Run(400);
  EXPECT_EQ(s.Shape->Width, 1000);
  EXPECT_FALSE(a->GetRunning());
}

TEST(AnimationEngine, CaretAdvancesOnEveryThirdTickAndPauseHolds) {
  TAniStage s;
  TzrFloatAnimation* caret = Fade(s, 0, 1000, 1);
  // The binding name alone selects the slower pace. Two ticks leave Width at 0, and the third adds
  // one interval of 33 ms, not the 99 ms that have passed.
  caret->SetBindingName("Caret");
  caret->Start();
  s.Step(33);
  s.Step(33);
  EXPECT_EQ(s.Shape->Width, 0);
  s.Step(33);
  EXPECT_NEAR(s.Shape->Width, 33, 1e-3);

  caret->SetPause(true);
  // Ten ticks go by, enough for several caret turns, so the unchanged value is due to the pause
  // and not to the skipped ticks.
  s.Run(330);
  EXPECT_NEAR(s.Shape->Width, 33, 1e-3);
  caret->SetPause(false);
  // Unlike Stop, this ends the run without applying the stop value, so Width stays at 33 and does
  // not go to 1000.
  caret->StopAtCurrent();
  EXPECT_NEAR(s.Shape->Width, 33, 1e-3);
  EXPECT_FALSE(caret->GetRunning());
}

TEST(AnimationEngine, NormalizedTimeFollowsTheCurve) {
  TAniStage s;
  TzrFloatAnimation* a = Fade(s, 0, 1, 1);
  a->SetInterpolation(zrInterpolationQuadratic);
  a->Start();
  s.Step(500);
  // Halfway through, the quadratic curve gives 0.5 * 0.5 = 0.25; the Out form mirrors it to 1 -
  // 0.25 = 0.75. No tick is needed between the two, as the value is worked out from the current
  // settings when asked for.
  EXPECT_NEAR(a->NormalizedTime(), 0.25, 1e-6);
  a->SetAnimationType(zrAnimationOut);
  EXPECT_NEAR(a->NormalizedTime(), 0.75, 1e-6);
  // A value outside the enumeration gives 0, and so does a zero duration below, where dividing the
  // time by it would have no usable result.
  a->SetInterpolation(static_cast<TzrInterpolationType>(11));
  EXPECT_EQ(a->NormalizedTime(), 0);
  a->SetDuration(0);
  a->SetInterpolation(zrInterpolationLinear);
  EXPECT_EQ(a->NormalizedTime(), 0);
}

TEST(AnimationEngine, TimerFollowsANewClockInForce) {
  RegisterTestClasses();
  TTestScene scene(nullptr);
  TComponent owner;
  auto* shape = new TAniShape(&owner);
  scene.AddObject(shape);
  auto* a = new TzrFloatAnimation(&owner);
  a->SetPropertyName("Width");
  a->SetStopValue(1000);
  a->SetDuration(1);
  shape->AddObject(a);
  {
    // This clock lives just to the end of the block, while the animation stays in the timer's list
    // with 33 ms done.
    TScopedVirtualClock first;
    a->Start();
    first->Advance(33);
  }  // the clock goes while the animation runs
  TScopedVirtualClock second;
  auto* b = new TzrFloatAnimation(&owner);
  b->SetPropertyName("Caption");  // no effect; keeps the list busy
  shape->AddObject(b);
  b->Start();
  second->Advance(33);
  // 33 ms from each clock. The run goes on under the second one without losing its progress or
  // counting a jump between the two clocks' times.
  EXPECT_NEAR(shape->Width, 66, 1e-3);
}

TEST(AnimationEngine, SystemClockTicksThroughAGLibTimeout) {
  RegisterTestClasses();
  TTestScene scene(nullptr);
  TComponent owner;
  auto* shape = new TAniShape(&owner);
  scene.AddObject(shape);
  auto* a = new TzrFloatAnimation(&owner);
  a->SetPropertyName("Width");
  a->SetStopValue(1);
  a->SetDuration(0.05f);
  shape->AddObject(a);
  a->Start();
  EXPECT_TRUE(aniThread->Running());  // a GLib timeout is armed
  // Real time passes here, so the limit is far above the 50 ms duration to leave room for a slow
  // machine.
  EXPECT_TRUE(PumpUntil([&] { return !a->GetRunning(); }, 2500)) << "the animation never ended";
  EXPECT_EQ(shape->Width, 1);
  EXPECT_FALSE(aniThread->Running());
}
