# Read by ctest after the tests of platform_gui_tests are listed: those that show windows on
# Wine's display take turns with each other and with platform_main_window_runs.
set_tests_properties(
  SessionEnd.KeysTypedBeforeItReachTheWindowBeforeTheLastWordThatTheSystemWaitsFor
  SessionEnd.DuringTheFirstFramesJudgingEndsTheStart
  WindowsFileDialogs.SaveAndOpenAreShownAndCancelledLeavingNoButtonDown
  PROPERTIES RESOURCE_LOCK kx_wine_display)
