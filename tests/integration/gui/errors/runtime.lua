ranBeforeError = true
error("boom")
