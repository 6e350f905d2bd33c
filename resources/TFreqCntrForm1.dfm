object FreqCntrForm1: TFreqCntrForm1
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Frequency 1'
  ClientHeight = 100
  ClientWidth = 200
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
end
