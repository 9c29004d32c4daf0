# The connected devices and their levels, from the running Quorrel (or what it remembers).
$status = quorrel --status | ConvertFrom-Json
$status.devices | Where-Object connected | Select-Object name, level, charging
