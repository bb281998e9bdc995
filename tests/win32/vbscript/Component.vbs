' The component as a script host sees it: created by its ProgID, called by
' name in another letter case, failures read from Err. Prints its own
' "N passed, N failed" line, which the check reads (a script error would
' otherwise end the script silently with status 0).
Option Explicit
Dim passed, failed, m, app, h, x, folder
passed = 0
failed = 0

Sub Check(label, condition)
  If condition Then
    passed = passed + 1
  Else
    failed = failed + 1
    WScript.Echo "FAILED: " & label
  End If
End Sub

' The host is of the DLL's kind (the check passes "x86" or "AMD64").
Check "the script host is a " & WScript.Arguments(0) & " process", _
  CreateObject("WScript.Shell").Environment("Process")("PROCESSOR_ARCHITECTURE") = WScript.Arguments(0)

Set m = CreateObject("K58627.Module")
Check "the module is created by its ProgID", IsObject(m)
Check "ErreurGenerale is False before any question", m.erreurgenerale = False
' TypeName reads the name of the type information: Windows drops the default
' interface's leading underscore ("Module"), Wine 8's VBScript keeps it.
Check "TypeName names the class", TypeName(m) = "Module" Or TypeName(m) = "_Module"

On Error Resume Next
x = m.BRAVONUANCE
Check "BravoNuance with no question fails with 91", Err.Number = 91
Err.Clear

folder = CreateObject("Scripting.FileSystemObject").GetSpecialFolder(2) & "\"
Set app = Nothing
h = -1
m.initQuestion 701, folder, app, h
Check "InitQuestion with no word processor fails with 429", Err.Number = 429
Check "the source names the class and the service", Err.Source = "DLL K58627 - CLASSE Module" & vbLf & vbCr & " - SERVICE GetApplication - OBJET "
Check "the description is the runtime's", Err.Description = "ActiveX component can't create object"
Check "the handle stays -1", h = -1
Err.Clear

m.NoSuchMember
Check "a missing member is 438", Err.Number = 438
Err.Clear

m.ErreurGenerale = True
Check "a put on a read-only property is 438", Err.Number = 438
Err.Clear

m.fermer
Check "Fermer succeeds", Err.Number = 0
m.Quitter app, h
Check "Quitter succeeds", Err.Number = 0
Check "the application stays Nothing", app Is Nothing
Err.Clear

WScript.Echo passed & " passed, " & failed & " failed"
