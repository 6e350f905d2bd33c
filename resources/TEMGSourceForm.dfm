object EMGSourceForm: TEMGSourceForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'EMG Source'
  ClientHeight = 182
  ClientWidth = 170
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
end
