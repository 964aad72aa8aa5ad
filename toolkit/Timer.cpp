/*
 * Wraps a hidden QTimer whose ticks fire OnTimer. Each setter and ApplyLayout restarts the clock,
 * and ticks are dropped while timers are manual for testing or a pause is in progress.
 */
#include "toolkit/ControlSupport.h"
#include "toolkit/Pause.h"

namespace {
bool timersManual = false;
}

void SetTimersManualForTesting(bool manual)
{
    timersManual = manual;
}

TTimer::TTimer(QWidget* parent) : TControl<QWidget>(parent)
{
    setVisible(false);
    QObject::connect(&clock_, &QTimer::timeout, this, [this] {
        // Skipped ticks are not made up later; the clock keeps running.
        if (!timersManual && !PauseInProgress())
            Tick();
    });
    Restart();
}

void TTimer::SetInterval(int ms)
{
    interval_ = ms;
    Restart();
}

void TTimer::SetTimerEnabled(bool enabled)
{
    enabled_ = enabled;
    Restart();
}

void TTimer::Tick()
{
    Fire(OnTimer, this);
}

void TTimer::Restart()
{
    // Stopped first, so a disabled timer or a zero interval leaves it stopped.
    clock_.stop();
    // As the classic timer: an interval of 0 means no ticks at all.
    if (enabled_ && interval_ > 0)
        clock_.start(interval_);
}

void TTimer::ApplyLayout(const THandlerTable& handlers)
{
    ApplyCommonLayout(handlers);
    OnTimer = LookUpHandler(this, "OnTimer", handlers.notify);
    interval_ = LayoutInt(this, "Interval", interval_);
    enabled_ = LayoutBool(this, "Enabled", enabled_);
    setVisible(false);
    Restart();
}
